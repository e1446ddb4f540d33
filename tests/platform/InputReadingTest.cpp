// Reading the input: pressed, held and released of keys and named actions,
// axis smoothing, key names, controllers coming and going, rebinding, and
// the virtual layer of the touch controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/VirtualInput.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Feeds keys, pads, the pointer and touch controls to the fixture engine's input and checks the
// answers once a frame has run. The usual pattern is feed, frame(), expect: pressed and released
// are news of a single frame, while held lasts as long as the key does. Input state carries over
// from step to step within a test, so later expectations depend on what was fed earlier and is
// still held. Key names, saved bindings and rebinding are checked through the same Input object.
class InputReadingTest : public test::SceneFixture {
protected:
    Input& in() { return engine().input(); }
    /// One frame of this many seconds.
    void frame(float sec = kFrameSec) { step(1, sec); }
};

// What happens to a key before each frame, and the readings expected in that frame.
struct FeedStep {
    std::function<void(Input&)> feed;
    bool pressed, held, released;
};
// The frames of a case run in order and build on one another, starting from a state with no key
// held and no news pending.
struct ReadingCase {
    const char* name;
    std::vector<FeedStep> frames;
};

void press(Input& i) { i.setKey(KeyCode::Space, true); }
void release(Input& i) { i.setKey(KeyCode::Space, false); }
void nothing(Input&) {}
// Both events arrive with no frame between them, so by the time the frame runs the key is already
// up again.
void tap(Input& i) {
    i.setKey(KeyCode::Space, true);
    i.setKey(KeyCode::Space, false);
}
// Expects the key to be held beforehand; afterwards it is held again, and only the events between
// tell that anything happened.
void releaseAndPressAgain(Input& i) {
    i.setKey(KeyCode::Space, false);
    i.setKey(KeyCode::Space, true);
}

TEST_F(InputReadingTest, PressedHeldReleasedOfAKeyAndItsButton) {
    // The tap shows that a press is never lost: frame 0 reads pressed and held although the key is
    // already up, and the release is put off to frame 1, where nothing is fed. In the let go and
    // pressed again case, frame 1 reads as a new press and the release in between is not reported.
    const std::vector<ReadingCase> cases = {
        {"press, hold, let go",
         {{press, true, true, false}, {nothing, false, true, false}, {release, false, false, true}, {nothing, false, false, false}}},
        {"key repeat while held is no new press",
         {{press, true, true, false}, {press, false, true, false}, {release, false, false, true}}},
        {"a tap between two frames lasts one frame",
         {{tap, true, true, false}, {nothing, false, false, true}, {nothing, false, false, false}}},
        {"let go and pressed again between frames reads as a press",
         {{press, true, true, false}, {releaseAndPressAgain, true, true, false}, {release, false, false, true}}},
        {"a release without a press is nothing", {{release, false, false, false}}},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first of the two frames may still report the release of a key the previous case left
        // down. The second has no news left, so frame 0 of the case starts from rest.
        in().releaseAllKeys();
        frame();
        frame();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            const FeedStep& s = c.frames[f];
            s.feed(in());
            frame();
            EXPECT_EQ(in().getKeyDown(KeyCode::Space), s.pressed);
            EXPECT_EQ(in().getKey(KeyCode::Space), s.held);
            EXPECT_EQ(in().getKeyUp(KeyCode::Space), s.released);
            // The lookups by name must agree with those by key code, and both spellings, "Space"
            // and "space", mean the same key.
            EXPECT_EQ(in().getKeyDown("Space"), s.pressed);
            EXPECT_EQ(in().getKey("space"), s.held);
            EXPECT_EQ(in().getKeyUp("space"), s.released);
            EXPECT_EQ(in().anyKeyDown(), s.pressed);
            // "Jump" is Space in the default map.
            EXPECT_EQ(in().buttonDown("Jump"), s.pressed);
            EXPECT_EQ(in().button("Jump"), s.held);
            EXPECT_EQ(in().buttonUp("Jump"), s.released);
        }
    }
}

TEST_F(InputReadingTest, AxisEasesTowardThePressedSideSnapsOnReversalAndFallsBack) {
    // Horizontal: sensitivity and gravity 3 per second, snap on.
    in().setKey(KeyCode::D, true);
    std::vector<float> values;
    for (int f = 0; f < 4; ++f) {
        frame(0.1f);
        values.push_back(in().axisValue("Horizontal"));
        EXPECT_EQ(in().axisRaw("Horizontal"), 1.0f);
    }
    // Each frame of 0.1 seconds moves the value by 3 * 0.1 = 0.3, while axisRaw() reads the full 1
    // from the first frame on. The fourth step would reach 1.2 and is cut to 1.
    EXPECT_NEAR(values[0], 0.3f, 1e-5f);
    EXPECT_NEAR(values[1], 0.6f, 1e-5f);
    EXPECT_NEAR(values[2], 0.9f, 1e-5f);
    EXPECT_EQ(values[3], 1.0f) << "the value stops at 1";

    in().setKey(KeyCode::D, false);
    in().setKey(KeyCode::LeftArrow, true);
    frame(0.1f);
    // Snapping drops the value from 1 to 0 before the step of 0.3 is taken. Without it the value
    // would only have eased down to 0.7.
    EXPECT_NEAR(in().axisValue("Horizontal"), -0.3f, 1e-5f) << "a reversal jumps through 0 before easing";
    EXPECT_EQ(in().axisRaw("Horizontal"), -1.0f);

    in().setKey(KeyCode::LeftArrow, false);
    frame(0.05f);
    // Gravity is counted per second too: 3 * 0.05 = 0.15 of the way back from -0.3.
    EXPECT_NEAR(in().axisValue("Horizontal"), -0.15f, 1e-5f) << "gravity pulls back to 0";
    EXPECT_EQ(in().axisRaw("Horizontal"), 0.0f);
    frame(0.1f);
    // The step of 0.3 is larger than the 0.15 left, so the value has to stop at 0 and not swing to
    // the other side.
    EXPECT_EQ(in().axisValue("Horizontal"), 0.0f) << "and stops there";
}

TEST_F(InputReadingTest, OppositeKeysCancelAndTheAxisReadsAsAButton) {
    in().setKey(KeyCode::RightArrow, true);
    frame();
    EXPECT_TRUE(in().buttonDown("Horizontal")) << "pressed when it leaves 0";
    frame();
    EXPECT_FALSE(in().buttonDown("Horizontal"));
    EXPECT_TRUE(in().button("Horizontal"));

    in().setKey(KeyCode::A, true);  // both sides held
    frame();
    EXPECT_EQ(in().axisRaw("Horizontal"), 0.0f);
    // Neither key was let go, yet the button reads as released: as a button, an axis goes by its
    // value, which the opposite key brought back to 0.
    EXPECT_TRUE(in().buttonUp("Horizontal"));

    in().setKey(KeyCode::RightArrow, false);
    frame();
    EXPECT_EQ(in().axisRaw("Horizontal"), -1.0f);
    // Here a key going up makes a press: with the right arrow gone, A alone moves the axis away
    // from 0.
    EXPECT_TRUE(in().buttonDown("Horizontal"));

    in().setKey(KeyCode::A, false);
    in().setKey(KeyCode::D, true);  // straight to the other side between two frames
    frame();
    // The axis goes from -1 to 1 without a frame at 0, so a test for leaving 0 alone would miss
    // this press; the change of side has to count as well.
    EXPECT_TRUE(in().buttonDown("Horizontal")) << "a reversal is a new press";
}

TEST_F(InputReadingTest, StickValueIsDeadZonedAndRescaled) {
    in().controllerConnected(0, "Pad");
    in().setGamepadAxis(0, GamepadAxis::LeftX, 0.1f);  // inside the 0.19 dead zone
    frame();
    EXPECT_EQ(in().axisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(in().button("Horizontal"));

    // The range beyond the dead zone is stretched to 0..1: (0.595 - 0.19) / (1 - 0.19) = 0.405 /
    // 0.81 = 0.5, with the sign kept. This way the value does not jump when the stick leaves the
    // dead zone.
    in().setGamepadAxis(0, GamepadAxis::LeftX, -0.595f);  // half way between the dead zone and the end
    frame();
    EXPECT_NEAR(in().axisRaw("Horizontal"), -0.5f, 1e-5f);
    // No easing here: within one frame the smoothed value equals the raw one, where a key would
    // have moved it only by sensitivity times frame time.
    EXPECT_NEAR(in().axisValue("Horizontal"), -0.5f, 1e-5f) << "a stick answers with its own value";
    EXPECT_TRUE(in().buttonDown("Horizontal"));

    in().setGamepadAxis(0, GamepadAxis::LeftX, 3.0f);
    frame();
    EXPECT_EQ(in().axisRaw("Horizontal"), 1.0f) << "clamped";

    // The stick is still pushed fully right. Adding the two would give 0, so -1 shows that the key
    // replaces the stick's value.
    in().setKey(KeyCode::A, true);
    frame();
    EXPECT_EQ(in().axisRaw("Horizontal"), -1.0f) << "a key beats the stick";
}

TEST_F(InputReadingTest, KeyNamesBothWays) {
    struct Name {
        const char* name;
        KeyCode key;
    };
    // The table mixes the names of the key codes with spaced, lower-case ones. "1" is the digit
    // Alpha1, while "[1]" is the keypad key.
    const Name names[] = {
        {"Space", KeyCode::Space},         {"space", KeyCode::Space},       {"escape", KeyCode::Escape},
        {"X", KeyCode::X},                 {"x", KeyCode::X},               {"LeftArrow", KeyCode::LeftArrow},
        {"left", KeyCode::LeftArrow},      {"leftarrow", KeyCode::LeftArrow}, {"left shift", KeyCode::LeftShift},
        {"right ctrl", KeyCode::RightControl}, {"1", KeyCode::Alpha1},      {"Alpha1", KeyCode::Alpha1},
        {"[1]", KeyCode::Keypad1},         {"f12", KeyCode::F12},           {"return", KeyCode::Return},
        {"mouse 0", KeyCode::Mouse0},      {"joystick button 3", KeyCode::JoystickButton3},
        {"JoystickButton19", KeyCode::JoystickButton19}, {"None", KeyCode::None},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.name);
        // Must stop the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(parseKeyName(n.name).has_value());
        EXPECT_EQ(*parseKeyName(n.name), n.key);
    }
    // These sit just outside what is accepted: two spaces for one, and button 20 and F13 one past
    // names that parse. keyFromName() gives None for them, the same answer as for the valid name
    // "None", so only parseKeyName() can tell a bad name from that one.
    for (const char* bad : {"", "Spcae", "left  shift", "joystick button 20", "F13"}) {
        EXPECT_FALSE(parseKeyName(bad).has_value()) << bad;
        EXPECT_EQ(keyFromName(bad), KeyCode::None) << bad;
    }
    ASSERT_EQ(allKeyCodes().size(), static_cast<std::size_t>(kKeyCodeCount));
    EXPECT_EQ(allKeyCodes().front(), KeyCode::None);
    // A key code's name has to lead back to that same code; if two codes shared a name, one of
    // them would come back as the other.
    for (KeyCode k : allKeyCodes()) {
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
}

TEST_F(InputReadingTest, UnknownNamesReadNothingAndAreLoggedOnce) {
    engine().log().clear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(in().getKey("Spcae"));
        EXPECT_EQ(in().axisValue("Horizonal"), 0.0f);
    }
    int lines = 0;
    for (const std::string& l : engine().log().recent()) lines += l.find("Spcae") != std::string::npos || l.find("Horizonal") != std::string::npos;
    // One line for each of the two names; a line per call would have made six in the three rounds.
    EXPECT_EQ(lines, 2);
}

TEST_F(InputReadingTest, UnpluggedControllerReleasesEverythingAndLeavesAnEmptySlot) {
    EXPECT_TRUE(in().controllerNames().empty());
    in().controllerConnected(0, "Pad one");
    in().controllerConnected(1, "");
    in().setGamepadButton(0, GamepadButton::A, true);
    in().setGamepadAxis(0, GamepadAxis::LeftX, 1.0f);
    frame();
    EXPECT_EQ(in().controllerNames(), (std::vector<std::string>{"Pad one", "Game controller"}))
        << "a pad without a name must not look unplugged";
    EXPECT_TRUE(in().button("Jump"));
    EXPECT_TRUE(in().getKeyDown(KeyCode::JoystickButton0)) << "pad A is joystick button 0";
    EXPECT_EQ(in().axisRaw("Horizontal"), 1.0f);

    // No button release and no centred stick is fed: the disconnect alone has to let go of pad A
    // and bring the axis to 0, and both count as releases in the next frame.
    in().controllerDisconnected(0);
    frame();
    // The slot stays in the list with an empty name, so the other pad keeps its index 1.
    EXPECT_EQ(in().controllerNames(), (std::vector<std::string>{"", "Game controller"}));
    EXPECT_FALSE(in().button("Jump"));
    EXPECT_TRUE(in().buttonUp("Jump"));
    EXPECT_TRUE(in().getKeyUp(KeyCode::JoystickButton0));
    EXPECT_EQ(in().axisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(in().buttonUp("Horizontal"));

    in().setGamepadButton(0, GamepadButton::A, true);  // a stale event from the gone pad
    frame();
    EXPECT_FALSE(in().button("Jump"));

    in().controllerConnected(0, "Pad two");
    frame();
    EXPECT_EQ(in().controllerNames()[0], "Pad two");
}

TEST_F(InputReadingTest, TwoPadsHoldingTheSameButtonReleaseItOnlyWhenBothLetGo) {
    in().controllerConnected(0, "a");
    in().controllerConnected(1, "b");
    in().setGamepadButton(0, GamepadButton::A, true);
    in().setGamepadButton(1, GamepadButton::A, true);
    frame();
    // JoystickButton0 stands for button A of either pad. Pad 1 still holds it, so losing pad 0
    // must not look like a release.
    in().controllerDisconnected(0);
    frame();
    EXPECT_TRUE(in().getKey(KeyCode::JoystickButton0));
    EXPECT_FALSE(in().getKeyUp(KeyCode::JoystickButton0));
    EXPECT_TRUE(in().button("Jump"));
}

TEST_F(InputReadingTest, ReboundKeyDrivesTheButtonAndThePadStays) {
    // Replaces only the keys of the action; its pad buttons are left as they were.
    ASSERT_TRUE(in().setButtonKeys("Jump", {KeyCode::K}));
    in().setKey(KeyCode::Space, true);
    frame();
    EXPECT_FALSE(in().button("Jump")) << "the old key no longer jumps";
    in().setKey(KeyCode::K, true);
    frame();
    EXPECT_TRUE(in().buttonDown("Jump"));
    // K goes up in the same frame in which pad A goes down, and Space is held but no longer bound,
    // so only the pad can keep "Jump" held below.
    in().setKey(KeyCode::K, false);
    in().controllerConnected(0, "Pad");
    in().setGamepadButton(0, GamepadButton::A, true);
    frame();
    EXPECT_TRUE(in().button("Jump")) << "pad A still jumps";
    EXPECT_FALSE(in().setButtonKeys("Jupm", {KeyCode::K}));
}

TEST_F(InputReadingTest, RebindingAKeyHeldAllAlongTakesEffectAtTheNextFrame) {
    // Frames in which no key changes read the actions from last frame's
    // reading: a rebinding must still count without a key changing.
    in().setKey(KeyCode::K, true);
    // Two frames, so that the press of K is old news and the second frame runs with no key change
    // at all.
    frame();
    frame();
    EXPECT_FALSE(in().button("Jump"));
    ASSERT_TRUE(in().setButtonKeys("Jump", {KeyCode::K}));
    frame();
    EXPECT_TRUE(in().button("Jump")) << "the held key jumps once it is bound";
    ASSERT_TRUE(in().setButtonKeys("Jump", {KeyCode::Space}));
    frame();
    EXPECT_FALSE(in().button("Jump")) << "and no longer once it is not";
}

TEST_F(InputReadingTest, SavedBindingsReplaceTheKeysAndABadOneKeepsTheDefault) {
    PreferenceStore prefs;
    // Preferences use their own lower-case names: "jump" sets the action "Jump", and "dash"
    // belongs to the action "Dashh".
    prefs.setString("jump", "K");
    prefs.setString("dash", "not a key");
    // A bad entry does not stop the others: "jump" is applied all the same, and the returned text
    // names the preference that failed.
    const std::string problems = applySavedKeyBindings(in(), prefs);
    EXPECT_NE(problems.find("\"dash\""), std::string::npos) << problems;
    // Copied into a vector to compare the whole list, so a default key left beside K would fail
    // the test.
    EXPECT_EQ(std::vector<KeyCode>(in().buttonKeys("Jump").begin(), in().buttonKeys("Jump").end()),
              std::vector<KeyCode>{KeyCode::K});
    EXPECT_EQ(std::vector<KeyCode>(in().buttonKeys("Dashh").begin(), in().buttonKeys("Dashh").end()),
              std::vector<KeyCode>{KeyCode::X});
    EXPECT_EQ(std::vector<KeyCode>(in().buttonKeys("Use").begin(), in().buttonKeys("Use").end()),
              std::vector<KeyCode>{KeyCode::Z}) << "nothing stored: the default";
}

TEST_F(InputReadingTest, LastKeyEventIsTheNewestKeyboardEventOfTheFrame) {
    frame();
    EXPECT_FALSE(in().lastKeyEvent().has_value());
    in().setKey(KeyCode::Q, true);
    in().setPointer({10, 10}, true);  // a mouse button is not a key event
    frame();
    // The pointer went down after Q, so taking the newest event of any kind would have given the
    // mouse button.
    ASSERT_TRUE(in().lastKeyEvent().has_value());
    EXPECT_EQ(*in().lastKeyEvent(), (KeyEvent{KeyCode::Q, true}));
    frame();
    EXPECT_FALSE(in().lastKeyEvent().has_value()) << "news for one frame only";
    in().setKey(KeyCode::Q, false);
    frame();
    EXPECT_EQ(*in().lastKeyEvent(), (KeyEvent{KeyCode::Q, false}));
}

TEST_F(InputReadingTest, PointerInScreenAndUiSpace) {
    in().setScreenSize({960, 540});
    in().setPointer({480, 135}, true);
    frame();
    EXPECT_EQ(in().pointerPosition(), Vec2(480, 135));
    // UI space is twice the window's size here: x is 480 * 2 = 960, and y is measured from the
    // bottom, (540 - 135) * 2 = 810.
    EXPECT_NEAR(in().pointerUiPosition().x, 960.0f, 1e-3f);
    EXPECT_NEAR(in().pointerUiPosition().y, 810.0f, 1e-3f) << "UI space has y up";
    EXPECT_TRUE(in().pointerPressed());
    EXPECT_TRUE(in().buttonDown("Fire1")) << "mouse 0 is a key of Fire1";
    in().setPointer({0, 0}, false);
    frame();
    EXPECT_TRUE(in().pointerReleased());
}

TEST_F(InputReadingTest, VirtualInputAnswersFromTouchControlsOnlyWhileTheyAreActive) {
    VirtualInput& v = engine().virtualInput();
    in().setKey(KeyCode::Space, true);
    // Values set while the touch controls are off are stored but not used for answers; the axis
    // value of -0.4 comes into effect once they are switched on below.
    v.setVirtualButton("Jump", false);
    v.setVirtualAxis("Horizontal", -0.4f);
    frame();
    EXPECT_TRUE(v.button("Jump")) << "touch controls off: the keyboard answers";
    EXPECT_EQ(v.axisRaw("Horizontal"), 0.0f);

    v.setTouchControlsActive(true);
    v.setVirtualButton("Jump", true);
    v.setVirtualButton("Jump", false);  // a quick tap on the screen
    frame();
    EXPECT_TRUE(v.buttonDown("Jump"));
    // The virtual axis answers with its value as it was set, without easing toward it.
    EXPECT_EQ(v.axisValue("Horizontal"), -0.4f);
    EXPECT_TRUE(v.button("Horizontal")) << "a virtual axis is a button too";
    EXPECT_FALSE(v.buttonDown("Horizontal")) << "set before the touch controls came on: not new";
    EXPECT_TRUE(v.button("Use") == in().button("Use")) << "a name without a touch control falls through";
    // A tap on the screen follows the same rule as a tap on a key: down for one frame, released in
    // the next.
    frame();
    EXPECT_TRUE(v.buttonUp("Jump"));
    EXPECT_FALSE(v.button("Jump")) << "the held key does not answer for a touch-driven name";
}

}  // namespace
}  // namespace deeplight
