// Terminals, notes, question marks, hints, speech bubbles and typed captions.
#include <gtest/gtest.h>

#include "dialogue/ShippedDialogueFixture.h"
#include "dialogue/chmurka1.h"
#include "dialogue/obiekt_zagadka.h"
#include "dialogue/papier.h"
#include "dialogue/pokazDialog.h"
#include "dialogue/pytajnik.h"
#include "dialogue/textAnimacja.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/physics/Contact.h"
#include "platform/ui/UIText.h"

namespace deeplight::test {
namespace {

// Checks story objects that react to trigger contacts, the use key or elapsed time. No physics
// takes part: touchBy() makes a Contact with just a tag, and tests pass it straight to the trigger
// methods. A reader has a prompt and a text object; entering shows the prompt, and pressUse() then
// swaps it for the text, with terminals also counted in a preference. CaptionTest adds a caption
// driven by 10 ms frames, so that the typing rhythm can be checked frame by frame.
Contact touchBy(std::string_view tag) {
    Contact c;
    c.otherTag = tag;
    return c;
}

class StoryObjectsTest : public ShippedDialogueFixture {
protected:
    /// A reader (terminal or note) with its prompt and its hidden text.
    template <class T>
    T& reader(bool dialogOpen = false) {
        SceneObject& o = make("Reader");
        prompt = &make("Prompt");
        prompt->setActive(false);
        dialog = &make("Dialog");
        dialog->setActive(dialogOpen);
        T& r = o.addComponent<T>();
        r.pytajnik = prompt;
        r.dialog = dialog;
        return r;
    }
    void pressUse() {
        engine->input().setKey(KeyCode::Z, true);
        // The key is down for one frame and up for the next, so each call is a fresh press and
        // costs two frames.
        step();
        engine->input().setKey(KeyCode::Z, false);
        step();
    }
    int terminalsRead() { return engine->prefs().getInt("ilekomputerow"); }

    // Both pointers follow the latest reader() call; after a scene is reopened, call reader()
    // again before using them.
    SceneObject* prompt = nullptr;
    SceneObject* dialog = nullptr;
};

TEST_F(StoryObjectsTest, ATerminalOpensOnlyThroughItsPromptAndCountsOncePerLoad) {
    auto& terminal = reader<pokazDialog>();
    step();
    pressUse();
    EXPECT_FALSE(dialog->activeSelf()) << "use without the prompt does nothing";
    terminal.onTriggerEnter(touchBy("Enemy"));
    EXPECT_FALSE(prompt->activeSelf()) << "only the heroine gets the prompt";
    terminal.onTriggerEnter(touchBy("Player"));
    ASSERT_TRUE(prompt->activeSelf());
    pressUse();
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(terminalsRead(), 1);
    EXPECT_EQ(terminal.bakterie_licz, 1);
    // Reading it again in the same load counts nothing more.
    dialog->setActive(false);
    terminal.onTriggerEnter(touchBy("Player"));
    pressUse();
    EXPECT_EQ(terminalsRead(), 1);
    // A reload is a new terminal: it counts again.
    engine->scenes().openNow("dialogue_empty");
    // The count lives in the preferences and so outlasts the scene: the new terminal takes it from
    // 1 to 2.
    auto& reloaded = reader<pokazDialog>();
    step();
    reloaded.onTriggerEnter(touchBy("Player"));
    pressUse();
    EXPECT_EQ(terminalsRead(), 2);
    EXPECT_FALSE(engine->prefs().hasUnflushedWrites());
}

TEST_F(StoryObjectsTest, ATerminalWhoseTextIsOpenAtLoadIsCountedInItsFirstFrame) {
    reader<pokazDialog>(true);
    step();
    EXPECT_EQ(terminalsRead(), 1);
}

TEST_F(StoryObjectsTest, AnythingLeavingHidesATerminalsPromptButLeavesItsTextOpen) {
    auto& terminal = reader<pokazDialog>(true);
    terminal.onTriggerEnter(touchBy("Player"));
    terminal.onTriggerExit(touchBy("Crate"));
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_TRUE(dialog->activeSelf());
}

TEST_F(StoryObjectsTest, ANoteClosesWhenAnythingLeavesAndIsNeverCounted) {
    auto& note = reader<papier>();
    step();
    note.onTriggerEnter(touchBy("Player"));
    pressUse();
    ASSERT_TRUE(dialog->activeSelf());
    // The crate never entered and the heroine has not left, yet the note closes, because leaving
    // is not checked for the tag.
    note.onTriggerExit(touchBy("Crate"));
    EXPECT_FALSE(dialog->activeSelf()) << "walking away closes the note";
    EXPECT_FALSE(prompt->activeSelf());
    pressUse();
    EXPECT_FALSE(dialog->activeSelf()) << "the prompt comes back only by entering again";
    EXPECT_EQ(terminalsRead(), 0);
}

TEST_F(StoryObjectsTest, QuestionMarksAndHintsShowWhileAnythingIsInside) {
    SceneObject& mark = make("Mark");
    mark.setActive(false);
    SceneObject& hint = make("Hint");
    hint.setActive(false);
    auto& q = make("Q").addComponent<pytajnik>();
    q.pytajni = &mark;
    auto& h = make("H").addComponent<obiekt_zagadka>();
    h.tekst = &hint;
    // The question mark reacts to staying inside, the hint to entering; neither asks for the
    // Player tag as a terminal's prompt does.
    q.onTriggerStay(touchBy("Crate"));
    h.onTriggerEnter(touchBy("Crate"));
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_TRUE(hint.activeSelf());
    q.onTriggerExit(touchBy("Crate"));
    h.onTriggerExit(touchBy("Crate"));
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(StoryObjectsTest, ASpeechBubbleKeepsItsTwoSecondsWhileTheGameIsPaused) {
    SceneObject& bubble = make("Bubble");
    bubble.setActive(false);
    make("Speaker").addComponent<chmurka1>().chmurkaa = &bubble;
    step();
    EXPECT_TRUE(bubble.activeSelf());
    engine->clock().setTimeScale(0.0f);
    // Scaled time stands still from here, so the bubble must run on unscaled time. The checks at
    // about 1.9 s and 2.1 s leave room for the opening frame and for rounding to whole frames.
    runSeconds(1.9);
    EXPECT_TRUE(bubble.activeSelf());
    runSeconds(0.2);
    EXPECT_FALSE(bubble.activeSelf());
}

class CaptionTest : public StoryObjectsTest {
protected:
    CaptionTest() {
        captionObject = &make("Caption");
        // Inactive while the tests write the text, because activation is what takes it and starts
        // the typing.
        captionObject->setActive(false);
        caption = &captionObject->addComponent<UIText>();
        typer = &captionObject->addComponent<textAnimacja>();
    }
    /// The caption's text after each of `frames` frames of 10 ms.
    std::vector<std::string> record(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            // Entry i is the text at (i + 1) * 10 ms; a fixed 0.01 s replaces step() so that the
            // typing pauses fall on whole frames.
            engine->advanceFrame(0.01f);
            seen.push_back(caption->text);
        }
        return seen;
    }
    SceneObject* captionObject = nullptr;
    UIText* caption = nullptr;
    textAnimacja* typer = nullptr;
};

TEST_F(CaptionTest, TypesCharactersWithALongerPauseAfterCommasAndFullStops) {
    caption->text = "a, b.";
    captionObject->setActive(true);
    const std::vector<std::string> seen = record(14);
    // a at once, "," 0.02 s later, " " 0.04 s after the comma, "b" 0.02 s later, "." 0.02 s after that.
    const std::vector<std::pair<int, std::string>> expected = {{0, "a"},    {2, "a,"},    {6, "a, "},
                                                               {8, "a, b"}, {10, "a, b."}, {13, "a, b."}};
    for (const auto& [frame, text] : expected) EXPECT_EQ(seen[frame], text) << "after " << (frame + 1) * 10 << " ms";
    // At 60 ms the space is still held back: it would have appeared at 50 ms, seen[4], had the
    // comma been followed by the usual 0.02 s.
    EXPECT_EQ(seen[5], "a,");
}

TEST_F(CaptionTest, TypingHaltsWhilePausedAndAnEmptyCaptionStaysEmpty) {
    caption->text = "abcdef";
    captionObject->setActive(true);
    record(2);
    engine->clock().setTimeScale(0.0f);
    const std::string atPause = caption->text;
    // These 0.5 s would be ample for the five letters left, which need about 0.1 s, if typing ran
    // on.
    record(50);
    EXPECT_EQ(caption->text, atPause);
    engine->clock().setTimeScale(1.0f);
    record(20);
    EXPECT_EQ(caption->text, "abcdef");
    captionObject->setActive(false);
    EXPECT_EQ(caption->text, "") << "disabling empties the element";
    captionObject->setActive(true);
    record(20);
    EXPECT_EQ(caption->text, "") << "nothing written anew: nothing to type";
}

TEST_F(CaptionTest, ChangeTextStopsTheTypingAndTypesOnlyTheNewText) {
    caption->text = "the old caption that is long";
    captionObject->setActive(true);
    record(4);
    typer->ChangeText("new", 0.05f);
    EXPECT_EQ(caption->text, "");
    record(3);
    EXPECT_EQ(caption->text, "") << "the start waits its delay";
    // Another 0.3 s covers the rest of the delay and all three letters; an old typing still
    // running would have mixed its own letters in by now.
    record(30);
    EXPECT_EQ(caption->text, "new");
}

}  // namespace
}  // namespace deeplight::test
