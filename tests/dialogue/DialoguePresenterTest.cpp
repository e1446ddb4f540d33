// The dialogue box's contract: lines one at a time, advance rules, choices,
// callbacks after the box closes, portraits and expressions, typing time.
#include <gtest/gtest.h>

#include "dialogue/DialogueInput.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "dialogue/DialogueFixture.h"
#include "platform/ui/UIImage.h"

namespace deeplight::test {
namespace {

// Drives a real presenter through simulated input and frames. Each test gets a fresh box from the
// fixture, hands it lines with show(), lets them type with typeOut() or step(), and then presses
// something. The order matters: a press during typing at most completes the line, so a test that
// expects one press to close a line has to type it out first.
class DialoguePresenterTest : public DialogueFixture {};

TEST_F(DialoguePresenterTest, AnEmptyListShowsNothing) {
    box->show({});
    step(3);
    EXPECT_FALSE(box->isShowing());
    EXPECT_FALSE(windowShown());
}

TEST_F(DialoguePresenterTest, AdvanceCompletesASkippableLineThenClosesItAndTheLastLeavesTheBoxHidden) {
    std::vector<DialogueLine> lines{line("A long first line that takes a while to type."), line("Second.")};
    box->show(std::move(lines));
    step();
    ASSERT_TRUE(box->isTyping());
    EXPECT_TRUE(windowShown());
    tap(KeyCode::Z);
    EXPECT_FALSE(box->isTyping()) << "a skippable line completes at once";
    EXPECT_EQ(bodyText->text, "A long first line that takes a while to type.");
    // A completed line leaves the count at -1, not at the length of the text.
    EXPECT_EQ(bodyText->visibleCharacters, -1);
    EXPECT_EQ(box->lineIndex(), 0) << "completing does not close";
    tap(KeyCode::Z);
    EXPECT_EQ(box->lineIndex(), 1);
    typeOut();
    tap(KeyCode::Z);
    EXPECT_FALSE(box->isShowing());
    EXPECT_FALSE(windowShown());
}

TEST_F(DialoguePresenterTest, APausedGameKeepsTheConversationWhereItIs) {
    std::vector<DialogueLine> lines{line("Hi.")};
    box->show(std::move(lines));
    // Typed out first, so that the pause is the only thing keeping the next press from closing the
    // line.
    typeOut();
    // Frames and key presses go on at time scale 0; only game time stands still.
    engine().clock().setTimeScale(0.0f);
    tap(KeyCode::Z);  // "Use" resumes from the pause menu; it does not also move on
    EXPECT_TRUE(box->isShowing());
    engine().clock().setTimeScale(1.0f);
    tap(KeyCode::Z);
    EXPECT_FALSE(box->isShowing());
}

TEST_F(DialoguePresenterTest, ANonSkippableLineTypesToTheEndWhateverIsPressed) {
    DialogueLine l = line("Wait for it, this one cannot be hurried.");
    l.skippable = false;
    std::vector<DialogueLine> lines;
    lines.push_back(std::move(l));
    box->show(std::move(lines));
    step();
    tap(KeyCode::Z);
    EXPECT_TRUE(box->isTyping());
    typeOut();
    // skippable governs the typing stage only: once the text is complete, the same key closes the
    // line as usual.
    tap(KeyCode::Z);
    EXPECT_FALSE(box->isShowing());
}

TEST_F(DialoguePresenterTest, EveryAdvanceInputMovesOn) {
    // Z, the saved "use" key, Fire1's control key, a pad's A, and a click.
    engine().prefs().setString("use", "E");
    // Each entry also lets go of what it pressed and runs a frame, so the next round starts with
    // nothing held down.
    const std::vector<std::function<void()>> presses = {
        [&] { tap(KeyCode::Z); },
        [&] { tap(KeyCode::E); },
        [&] { tap(KeyCode::LeftControl); },
        [&] {
            engine().input().controllerConnected(0, "Pad");
            engine().input().setGamepadButton(0, GamepadButton::A, true);
            step();
            engine().input().setGamepadButton(0, GamepadButton::A, false);
            step();
        },
        [&] {
            // This point is in the top left corner, outside the window. Without touch controls a
            // click does not have to hit the box.
            engine().input().setPointer({10.0f, 10.0f}, true);
            step();
            engine().input().setPointer({10.0f, 10.0f}, false);
            step();
        },
    };
    for (std::size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<DialogueLine> lines{line("Hi.")};
        box->show(std::move(lines));
        // Needed because the line is skippable: a press during typing would complete it and leave
        // the box showing.
        typeOut();
        presses[i]();
        EXPECT_FALSE(box->isShowing());
    }
}

TEST_F(DialoguePresenterTest, WithTouchControlsOnlyATouchOnTheBoxMovesOn) {
    engine().virtualInput().setTouchControlsActive(true);
    std::vector<DialogueLine> lines{line("Hi.")};
    box->show(std::move(lines));
    typeOut();
    const auto touch = [&](Vec2 at) {
        engine().input().setPointer(at, true);
        step();
        engine().input().setPointer(at, false);
        step();
    };
    touch({1700.0f, 100.0f});  // a thumb on a button at the top of the screen
    EXPECT_TRUE(box->isShowing());
    // Pointer y runs down from the top, so 900 is 180 px above the bottom edge and inside the
    // window's lower 400 px. The touch at y 100 is 980 px up, well above it.
    touch({960.0f, 900.0f});  // on the box
    EXPECT_FALSE(box->isShowing());
}

TEST_F(DialoguePresenterTest, AChoiceLineIsNeverClosedByAdvanceAndItsKeyIsStoredBeforeTheCallback) {
    // A marker that no choice uses as its key, so a callback that has not run can be told from one
    // that saw an empty result.
    std::string seenInCallback = "(not run)";
    DialogueLine question = line("Which way?");
    // Each item is a key and the label shown for it. result() gives back the key, "Right", not "Go
    // right".
    question.selection.items = {{"Left", "Go left"}, {"Right", "Go right"}};
    // Reads the result while the callback runs, which proves that the key is stored before the
    // call and not just by the time the box has closed.
    question.callback = [&] { seenInCallback = box->result(); };
    std::vector<DialogueLine> lines;
    lines.push_back(std::move(question));
    box->show(std::move(lines));
    typeOut();
    EXPECT_TRUE(box->menuItems[0].get()->activeSelf()) << "choices show from the line's start";
    // Nothing is highlighted yet, so these presses have no choice to pick and the line stays open.
    for (int i = 0; i < 3; ++i) tap(KeyCode::Z);
    EXPECT_TRUE(box->isShowing());
    EXPECT_EQ(seenInCallback, "(not run)");
    tap(KeyCode::DownArrow);  // highlights the first choice
    tap(KeyCode::DownArrow);  // and then the second
    EXPECT_EQ(box->menu().highlighted(), 1);
    EXPECT_EQ(box->menuItems[0]->getComponent<UIImage>()->sprite.name, "ui_button") << "drawn like the menus' buttons";
    EXPECT_EQ(box->menuItems[1]->getComponent<UIImage>()->sprite.name, "ui_button_selected");
    tap(KeyCode::Return);
    EXPECT_FALSE(box->isShowing());
    EXPECT_EQ(box->result(), "Right");
    EXPECT_EQ(seenInCallback, "Right");
}

TEST_F(DialoguePresenterTest, ClickingAChoicePicksIt) {
    engine().input().setScreenSize({1920.0f, 1080.0f});
    DialogueLine question = line("Which way?");
    question.selection.items = {{"Left", "Go left"}, {"Right", "Go right"}};
    std::vector<DialogueLine> lines;
    lines.push_back(std::move(question));
    box->show(std::move(lines));
    // A single frame, without typeOut(): a choice can be clicked without waiting for the text to
    // finish.
    step();
    // Item 1 is centred 100 px above the box's middle, 300 px above the bottom.
    const Vec2 onSecond{960.0f, 1080.0f - 300.0f};
    // Pointer y is 780 here. Item 1 is 80 px high and covers 740 to 820, while item 0 covers 640
    // to 720, so the click cannot land on both.
    engine().input().setPointer(onSecond, true);
    step();
    engine().input().setPointer(onSecond, false);
    step();
    EXPECT_EQ(box->result(), "Right");
    EXPECT_FALSE(box->isShowing());
}

TEST_F(DialoguePresenterTest, CallbacksRunOnceWhenTheirLineClosesWithTheBoxHidden) {
    int runs = 0;
    bool hiddenDuringCallback = false;
    DialogueLine first = line("First.");
    first.callback = [&] {
        ++runs;
        // The window is hidden during the callback even though a second line is still to come.
        hiddenDuringCallback = !windowShown();
    };
    std::vector<DialogueLine> lines;
    lines.push_back(std::move(first));
    lines.push_back(line("Second."));
    box->show(std::move(lines));
    typeOut();
    EXPECT_EQ(runs, 0) << "typing never runs the callback";
    tap(KeyCode::Z);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(hiddenDuringCallback);
    EXPECT_EQ(box->lineIndex(), 1);
    typeOut();
    tap(KeyCode::Z);
    // Closing the second line, which has no callback, does not run the first one's again.
    EXPECT_EQ(runs, 1);
}

TEST_F(DialoguePresenterTest, ACallbackThatShowsANewConversationReplacesTheRest) {
    DialogueLine first = line("First.");
    // Calls show() from inside the presenter's own closing of a line. The presenter must then
    // carry on with the new list and not step to the next line of the old one.
    first.callback = [&] {
        std::vector<DialogueLine> reply{line("A reply.", "")};
        box->show(std::move(reply));
    };
    std::vector<DialogueLine> lines;
    lines.push_back(std::move(first));
    lines.push_back(line("Never shown."));
    box->show(std::move(lines));
    typeOut();
    tap(KeyCode::Z);
    typeOut();
    EXPECT_EQ(bodyText->text, "A reply.");
    // One press ends the conversation, so "Never shown." was dropped and not queued behind the
    // reply.
    tap(KeyCode::Z);
    EXPECT_FALSE(box->isShowing());
}

TEST_F(DialoguePresenterTest, PortraitsFollowTheSpeakerAndTheExpressionCommand) {
    std::vector<DialogueLine> lines{line("/emote:Sad/I miss her."), line("Hello.", "Protektor"),
                                    line("Who said that?", "Stranger"), line("/emote:Surprise/You!", "Kira")};
    box->show(std::move(lines));
    step();
    // The picture's name joins the speaker and the expression in lower case.
    EXPECT_EQ(portraitImage->sprite.name, "portraits/kira_sad");
    typeOut();
    EXPECT_EQ(bodyText->text, "I miss her.") << "the command is not typed";
    tap(KeyCode::Z);
    EXPECT_EQ(portraitImage->sprite.name, "portraits/protektor_normal") << "each line starts from the normal face";
    typeOut();
    tap(KeyCode::Z);
    // The name and the portrait part ways here: the box names the stranger while Protektor's
    // picture stays.
    EXPECT_EQ(box->portraitSpeaker(), "Protektor") << "a speaker without portraits leaves the current one";
    EXPECT_EQ(nameText->text, "Stranger");
    typeOut();
    tap(KeyCode::Z);
    EXPECT_EQ(portraitImage->sprite.name, "portraits/kira_surprise");
    EXPECT_EQ(box->expression(), "Surprise");
}

TEST_F(DialoguePresenterTest, TypingTakesGameTimeAndHaltsWhilePaused) {
    box->charDelaySec = 0.05f;
    // Leaves charDelaySec as the only delay, so the timing below can be worked out.
    box->punctuationDelaySec = 0.0f;
    std::vector<DialogueLine> lines{line("abcdefghij")};
    box->show(std::move(lines));
    // Checked before a frame has run, so show() itself puts up the first character.
    EXPECT_EQ(box->typedText(), "a") << "the first character shows at once";
    EXPECT_EQ(bodyText->text, "abcdefghij") << "the whole line is laid out from the start";
    EXPECT_EQ(bodyText->visibleCharacters, 1);
    engine().clock().setTimeScale(0.0f);
    // At 0.05 s a character, one running second would be enough for all ten.
    runSeconds(1.0);
    EXPECT_EQ(box->typedText(), "a");
    engine().clock().setTimeScale(1.0f);
    runSeconds(0.2);
    // 0.2 s at 0.05 s a character adds about four to the first, giving about five. The bounds
    // leave room for frame rounding but still show that typing is under way and unfinished.
    EXPECT_GE(box->typedText().size(), 4u);
    EXPECT_LT(box->typedText().size(), 10u);
    // The byte size equals the character count only because this text is ASCII; the next test
    // covers text where they differ.
    EXPECT_EQ(bodyText->visibleCharacters, static_cast<int>(box->typedText().size()));
}

// In UTF-8 each of these characters takes three bytes. Typing has to advance by whole characters,
// and visibleCharacters counts characters: 1 for the first, not 3.
TEST_F(DialoguePresenterTest, WideCharactersTypeOneAtATime) {
    box->charDelaySec = 1.0f;
    std::vector<DialogueLine> lines{line("妈妈？")};
    box->show(std::move(lines));
    EXPECT_EQ(box->typedText(), "妈");
    EXPECT_EQ(bodyText->visibleCharacters, 1);
    // Just past one delay of 1 s and well short of two, so exactly one more character appears and
    // the question mark is not reached.
    runSeconds(1.05);
    EXPECT_EQ(box->typedText(), "妈妈");
    EXPECT_EQ(bodyText->visibleCharacters, 2);
}

}  // namespace
}  // namespace deeplight::test
