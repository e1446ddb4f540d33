// The levels' dialogue scripts over the shipped conversations: which
// language is handed over and when, callbacks at dismissal, the answer check
// and a bad Example index.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogue/ShippedDialogueFixture.h"
#include "dialogue/TestMessage_Selection_LEV.h"
#include "platform/ComponentRegistry.h"
#include "platform/ComponentType.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/ui/UIText.h"

namespace deeplight::test {
namespace {

// Checks the scripts that hand a shipped conversation to a shared DialoguePresenter when their
// object is activated. The conversation tests wire a script while its object is inactive, activate
// it, step a frame and play the lines through `box`, then read the outcome from the box, `body`,
// the Example objects or the log. The language comes from a preference, so it is set before
// activation. Two tests play no level: one calls the answer check directly, the other creates
// scripts through the component registry.
class LevelScriptTest : public ShippedDialogueFixture {
protected:
    LevelScriptTest() {
        SceneObject& boxObject = make("DialogueBox");
        body = &make("Text", &boxObject).addComponent<UIText>();
        box = &boxObject.addComponent<DialoguePresenter>();
        box->body = body;
        step();
    }

    /// An inactive object with the script of `T`, wired to the box.
    template <class T>
    T& script(std::vector<ObjectRef> example = {}) {
        SceneObject& o = make("Conversation");
        // Kept inactive so that presenter and Example are set before activation, which is when the
        // script builds and hands over its conversation.
        o.setActive(false);
        T& s = o.addComponent<T>();
        s.presenter = box;
        s.Example = std::move(example);
        return s;
    }
    void dismissLine() {
        box->advance();  // completes the typing
        box->advance();  // closes the line
    }
    bool logged(const std::string& part) const {
        const auto& lines = engine->log().recent();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    DialoguePresenter* box = nullptr;
    UIText* body = nullptr;
};

TEST_F(LevelScriptTest, ALanguageOutsideOneToNineHandsOverAnEmptyConversation) {
    for (const int language : {0, 10}) {
        SCOPED_TRACE(language);
        // The unset case has to run first: once the pass for 10 stores the key, hasKey could no
        // longer be false for 0.
        if (language == 0) ASSERT_FALSE(engine->prefs().hasKey("language"));
        else engine->prefs().setInt("language", language);
        auto& lev1 = script<TestMessage_Selection_LEV1>();
        lev1.object().setActive(true);
        step();
        EXPECT_TRUE(lev1.handedOver());
        EXPECT_FALSE(box->isShowing());
        EXPECT_EQ(lev1.variants()[0].size(), 4u) << "all nine variants are still built";
    }
}

TEST_F(LevelScriptTest, TheConversationIsBuiltOnTheFirstActivationOnlyInTheLanguageOfThatMoment) {
    engine->prefs().setInt("language", 2);
    auto& lev3 = script<TestMessage_Selection_LEV3>();
    lev3.object().setActive(true);
    step();
    // One advance completes the typing, so `body` holds the whole first line; language 2 is
    // variants()[1] because languages count from 1 and the list from 0.
    box->advance();
    const std::string polish = body->text;
    EXPECT_EQ(polish, lev3.variants()[1][0].text);
    // With language 1 now stored, a rebuilt or restarted conversation would put other text in
    // `body`; the unchanged line shows that neither happened.
    engine->prefs().setInt("language", 1);
    lev3.object().setActive(false);
    lev3.object().setActive(true);
    step();
    EXPECT_EQ(box->lineIndex(), 0) << "re-activating does not start the conversation again";
    EXPECT_EQ(body->text, polish);
}

TEST_F(LevelScriptTest, LevelThirtysCallbacksSwitchItsObjectsOnlyWhenTheirLinesAreDismissed) {
    engine->prefs().setInt("language", 1);
    SceneObject& guardian = make("Guardian");
    SceneObject& letters = make("Letters");
    letters.setActive(false);
    auto& lev30 = script<TestMessage_Selection_LEV30>({&guardian, &letters});
    lev30.object().setActive(true);
    step();
    for (int line = 1; line < 12; ++line) dismissLine();
    ASSERT_EQ(box->lineIndex(), 11);
    runSeconds(5.0);  // line 12 types out
    // The line is fully typed but still open, so a callback fired at the end of typing instead of
    // at dismissal would fail here.
    EXPECT_TRUE(guardian.activeSelf());
    dismissLine();
    EXPECT_FALSE(guardian.activeSelf()) << "the cry to her mother";
    ASSERT_EQ(box->lineIndex(), 12);
    runSeconds(5.0);
    EXPECT_FALSE(letters.activeSelf());
    dismissLine();
    EXPECT_TRUE(letters.activeSelf());
    EXPECT_FALSE(box->isShowing());
}

TEST_F(LevelScriptTest, AnExampleIndexOutsideTheListIsReportedAndTheConversationGoesOn) {
    engine->prefs().setInt("language", 1);
    SceneObject& onlyOne = make("Guardian");
    auto& lev30 = script<TestMessage_Selection_LEV30>({&onlyOne});
    lev30.object().setActive(true);
    step();
    for (int line = 1; line <= 12; ++line) dismissLine();
    EXPECT_FALSE(onlyOne.activeSelf());
    dismissLine();  // line 13 shows Example[1], which is not there
    EXPECT_TRUE(logged("Show_Example(1): Example has 1 objects"));
    EXPECT_FALSE(box->isShowing());
    lev30.Hide_Example(-1);
    EXPECT_TRUE(logged("Hide_Example(-1)"));
}

TEST_F(LevelScriptTest, CheckCorrectAnswersTheLastChoice) {
    auto& check = script<TestMessage_Selection>();
    check.Check_Correct();
    // Completes the typing of the reply so that the full text can be compared without running
    // frames.
    box->advance();
    EXPECT_EQ(body->text, TestMessage_Selection::kReplyNoAnswer) << "no choice was ever made";
    for (const auto& [key, reply] : {std::pair{"Correct", TestMessage_Selection::kReplyCorrect},
                                     std::pair{"Wrong", TestMessage_Selection::kReplyWrong},
                                     std::pair{"Maybe", TestMessage_Selection::kReplyNoAnswer}}) {
        DialogueLine question;
        question.text = "Is it?";
        // The single choice carries the key in both of its fields; `Maybe` is neither right nor
        // wrong and gets the same reply as no choice at all.
        question.selection.items = {{key, key}};
        std::vector<DialogueLine> lines;
        lines.push_back(std::move(question));
        box->show(std::move(lines));
        box->choose(0);
        check.Check_Correct();
        box->advance();
        EXPECT_EQ(body->text, reply) << key;
    }
}

TEST_F(LevelScriptTest, EveryLevelScriptIsRegisteredUnderItsOwnNameAndPlaysItsLevel) {
    for (const int level : kConversationLevels) {
        const std::string name = "TestMessage_Selection_LEV" + std::to_string(level);
        SCOPED_TRACE(name);
        const ComponentType* type = ComponentRegistry::global().find(name);
        ASSERT_NE(type, nullptr);
        SceneObject& o = make(name);
        // The conversation name is read straight after create(), with no frame run between, so the
        // script must know its level by then. Level 30, for example, needs the type
        // TestMessage_Selection_LEV30 and the conversation level30.
        Component& c = type->create(o);
        auto* s = dynamic_cast<TestMessage_Selection*>(&c);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->conversation, "level" + std::to_string(level));
    }
}

}  // namespace
}  // namespace deeplight::test
