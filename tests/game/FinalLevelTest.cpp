// The final level's ending played headless over the shipped "final_test"
// scene, the way a player plays it: she walks right into the trigger, the
// conversation is read line by line with the advance key, and the choice
// picks an ending, which opens 2 s of real time after the end panel shows.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/DialogueChoice.h"
#include "dialogue/DialoguePresenter.h"
#include "dialogue/TestMessage_Selection_LEV.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"
#include "support/ShippedContent.h"

namespace deeplight {
namespace {

class FinalLevel : public test::ShippedContentFixture {
protected:
    FinalLevel() : ShippedContentFixture(registerGameTypes) {
        engine->prefs().setInt("language", 1);
        EXPECT_TRUE(engine->scenes().openNow("final_test")) << engine->scenes().lastError();
        step(2);
        box = find<DialoguePresenter>("DialogueBox");
        choice = find<DialogueChoice>("Choice");
    }
    template <class T>
    T* find(const char* name) {
        SceneObject* o = engine->activeScene()->find(name);
        return o ? o->getComponent<T>() : nullptr;
    }
    void tap(KeyCode key) {
        engine->input().setKey(key, true);
        step();
        engine->input().setKey(key, false);
        step();
    }
    bool choiceShown() { return choice && choice->object().activeInHierarchy(); }

    /// Walks right until the conversation opens.
    void walkIntoTheTrigger() {
        engine->input().setKey(KeyCode::RightArrow, true);
        for (int i = 0; i < 600 && !box->isShowing(); ++i) step();
        engine->input().setKey(KeyCode::RightArrow, false);
        step();
    }
    /// Reads every line: Z completes the typing, Z again dismisses it.
    void readTheConversation() {
        for (int line = 0; line < 16; ++line) {
            ASSERT_EQ(box->lineIndex(), line);
            tap(KeyCode::Z);
            EXPECT_FALSE(choiceShown()) << "line " << line + 1 << " is typed or read, the choice waits";
            tap(KeyCode::Z);
        }
    }
    bool runUntilScene(const std::string& name, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameSec) + 1; ++i) {
            step();
            if (engine->scenes().activeName() == name) return true;
        }
        return false;
    }

    DialoguePresenter* box = nullptr;
    DialogueChoice* choice = nullptr;
};

TEST_F(FinalLevel, ReadingTheConversationAndGoingHomeOpensTheFirstEnding) {
    ASSERT_NE(box, nullptr);
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(box->isShowing());
    walkIntoTheTrigger();
    ASSERT_TRUE(box->isShowing()) << "she reaches the trigger";
    EXPECT_TRUE(engine->log().contains("dialog koncowy"));
    EXPECT_TRUE(engine->activeScene()->find("Light")->activeSelf());
    PlayerController* heroine = PlayerController::instance.get();
    ASSERT_NE(heroine, nullptr);
    EXPECT_FALSE(heroine->canMove);
    const float stoppedAt = heroine->transform().position().x;
    readTheConversation();
    EXPECT_NEAR(heroine->transform().position().x, stoppedAt, 0.05f) << "she stands still while they talk";
    EXPECT_FALSE(box->isShowing());
    ASSERT_TRUE(choiceShown());
    tap(KeyCode::DownArrow);  // highlights "Go home and live"
    tap(KeyCode::Return);
    EXPECT_TRUE(engine->activeScene()->find("EndPanel")->activeSelf());
    EXPECT_EQ(engine->scenes().activeName(), "final_test");
    EXPECT_TRUE(runUntilScene("koncowka1", 2.2));
}

TEST_F(FinalLevel, ChoosingToStayOpensTheSecondEndingAndASecondEntryDoesNotRestartTheConversation) {
    walkIntoTheTrigger();
    tap(KeyCode::Z);
    tap(KeyCode::Z);
    ASSERT_EQ(box->lineIndex(), 1);
    // Walking out and in again (or anything else entering) keeps the conversation where it is.
    SceneObject* trigger = engine->activeScene()->find("FinalTrigger");
    trigger->setActive(false);
    step();
    trigger->setActive(true);
    step(3);
    EXPECT_EQ(box->lineIndex(), 1);
    tap(KeyCode::Z);
    tap(KeyCode::Z);
    for (int line = 2; line < 16; ++line) {
        tap(KeyCode::Z);
        tap(KeyCode::Z);
    }
    ASSERT_TRUE(choiceShown());
    tap(KeyCode::UpArrow);  // from nothing highlighted, up lands on the last option
    tap(KeyCode::Z);
    EXPECT_TRUE(runUntilScene("koncowka2", 2.2));
}

}  // namespace
}  // namespace deeplight
