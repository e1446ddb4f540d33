// The key-binding screen, the action-to-key service, the key logger, and
// saved bindings driving play.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/PlatformModelTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/HeroineRoom.h"
#include "player/ActionKeysText.h"
#include "player/InputManager.h"
#include "platform/input/InputMap.h"
#include "platform/input/KeyBindings.h"
#include "player/KeyBindScript.h"
#include "player/PlayerController.h"
#include "player/PlayerTypes.h"
#include "player/keys.h"

namespace deeplight::test {
namespace {

/// The binding screen: three labels, three binding buttons with a label child, the script.
class BindingScreen : public SceneFixture {
protected:
    BindingScreen() { registerPlayerTypes(ComponentRegistry::global()); }

    // Store any preferences before calling this: the frame at its end runs the script's start,
    // which reads them. Each button's object name is also the action's name in `keys` and in the
    // preferences.
    void open() {
        SceneObject& screen = make("KeyBindings");
        script = &screen.addComponent<KeyBindScript>();
        for (const char* name : {"jump", "dash", "use"}) {
            SceneObject& button = make(name);
            UIButton& b = button.addComponent<UIButton>();
            // A click calls ChangeKey on the screen object with the button itself as argument,
            // which is how the script learns which action to rebind.
            b.target = &screen;
            b.operation = "ChangeKey";
            b.argument = ObjectRef(&button);
            // The label is the button's first child, which is where buttonLabel() looks for it.
            make(std::string(name) + "Label", &button).addComponent<UIText>();
            // This separate text shows the bound key. The script's field for it is picked by the
            // name's first letter, j, d or else use, so the three names need different initials.
            UIText& shown = make(std::string(name) + "Shown").addComponent<UIText>();
            (name[0] == 'j' ? script->jump : name[0] == 'd' ? script->dash : script->use) = &shown;
        }
        step();
    }
    // A failed ASSERT leaves this helper, not the test that called it, so the lines after a click
    // still run.
    void click(const char* button) { ASSERT_TRUE(scene().find(button)->getComponent<UIButton>()->click()); }
    /// A key goes down in one frame and up in the next.
    void tap(KeyCode key) {
        engine().input().setKey(key, true);
        step();
        engine().input().setKey(key, false);
        step();
    }
    std::string shown(const Ref<UIText>& text) { return text->text; }
    std::string buttonLabel(const char* button) {
        return scene().find(button)->children().front()->getComponent<UIText>()->text;
    }
    // The marker for a missing entry tells "not saved yet" apart from a stored key name.
    std::string stored(std::string_view key) { return engine().prefs().getString(key, "(absent)"); }

    // Null until open() has run.
    KeyBindScript* script = nullptr;
};

TEST_F(BindingScreen, WithNothingStoredItShowsSpaceXAndZ) {
    open();
    EXPECT_EQ(shown(script->jump), "Space");
    EXPECT_EQ(shown(script->dash), "X");
    EXPECT_EQ(shown(script->use), "Z");
}

// Just two of the three are stored, which shows that a missing entry falls back to its default on
// its own.
TEST_F(BindingScreen, ItShowsTheStoredKeys) {
    engine().prefs().setString("jump", "W");
    engine().prefs().setString("dash", "LeftShift");
    open();
    EXPECT_EQ(shown(script->jump), "W");
    EXPECT_EQ(shown(script->dash), "LeftShift");
    EXPECT_EQ(shown(script->use), "Z");
}

TEST_F(BindingScreen, AClickedButtonTakesTheNextKeyAndOnlyItsEntryChangesUntilSaved) {
    open();
    click("dash");
    // The script remembers the clicked button here until a key arrives, then clears it.
    EXPECT_EQ(script->currentKey.get(), scene().find("dash"));
    tap(KeyCode::C);
    EXPECT_EQ(script->keys["dash"], KeyCode::C);
    EXPECT_EQ(buttonLabel("dash"), "C");
    EXPECT_EQ(shown(script->dash), "C");
    EXPECT_EQ(script->currentKey.get(), nullptr);
    EXPECT_EQ(script->keys["jump"], KeyCode::Space);
    EXPECT_EQ(script->keys["use"], KeyCode::Z);
    // The new key lives in the script and its labels so far; the preferences are untouched until
    // SaveKeys.
    EXPECT_EQ(stored("dash"), "(absent)");

    tap(KeyCode::V);  // no button waits: nothing changes
    EXPECT_EQ(script->keys["dash"], KeyCode::C);

    // Saving writes the three entries, the unchanged ones too, and flushes them.
    script->SaveKeys();
    EXPECT_EQ(stored("jump"), "Space");
    EXPECT_EQ(stored("dash"), "C");
    EXPECT_EQ(stored("use"), "Z");
    EXPECT_FALSE(engine().prefs().hasUnflushedWrites());
}

// One rebind: the button clicked, the key pressed, and the three key names expected afterwards.
// The same names are checked on the screen and, after saving, in the preferences.
struct SameKeyCase {
    const char* button;
    KeyCode key;
    const char* jumpAfter;
    const char* dashAfter;
    const char* useAfter;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of SameKeyCase. It
// makes a failing case print as "jump -> X".
void PrintTo(const SameKeyCase& c, std::ostream* os) { *os << c.button << " -> " << keyName(c.key); }

// BindingScreen already brings in the test base class, so just the parameter interface is added;
// TestWithParam would bring in a second base.
class SameKey : public BindingScreen, public ::testing::WithParamInterface<SameKeyCase> {};

// Saving after the clash is settled checks that the stored names match the ones shown, not the key
// that was refused.
TEST_P(SameKey, JumpAndDashMayNotShareAKeyButUseMayShareEither) {
    open();
    click(GetParam().button);
    tap(GetParam().key);
    step();
    EXPECT_EQ(shown(script->jump), GetParam().jumpAfter);
    EXPECT_EQ(shown(script->dash), GetParam().dashAfter);
    EXPECT_EQ(shown(script->use), GetParam().useAfter);
    script->SaveKeys();
    EXPECT_EQ(stored("jump"), GetParam().jumpAfter);
    EXPECT_EQ(stored("dash"), GetParam().dashAfter);
    EXPECT_EQ(stored("use"), GetParam().useAfter);
}

// In the first case jump asks for X, which dash holds, so jump goes back to Space and dash keeps
// X. The next two give use a key that dash or jump already has, and both bindings stand. The last
// is the reverse: jump takes use's Z and keeps it.
INSTANTIATE_TEST_SUITE_P(Rebinds, SameKey,
                         ::testing::Values(SameKeyCase{"jump", KeyCode::X, "Space", "X", "Z"},
                                           SameKeyCase{"use", KeyCode::X, "Space", "X", "X"},
                                           SameKeyCase{"use", KeyCode::Space, "Space", "X", "Space"},
                                           SameKeyCase{"jump", KeyCode::Z, "Z", "X", "Z"}));

// Here dash takes the key that jump holds, and it is still jump that gives way. Its reset reaches
// the preferences without SaveKeys, unlike an ordinary rebind.
TEST_F(BindingScreen, TheResetToSpaceIsStoredButNotFlushed) {
    engine().prefs().setString("jump", "A");
    // Clears the pending write made by the setup, so that the unflushed write seen at the end can
    // come only from the reset.
    engine().prefs().flush();
    open();
    click("dash");
    tap(KeyCode::A);
    step();
    EXPECT_EQ(stored("jump"), "Space");
    EXPECT_TRUE(engine().prefs().hasUnflushedWrites());
}

// ---------------------------------------------------------------- keyboard only

/// The binding screen on a canvas, driven with the arrows and Return alone.
class KeyboardBindingScreen : public BindingScreen {
protected:
    // The canvas exists before open(), but the buttons move under it afterwards, taking their
    // labels along. The last frame lets the canvas pick up its first selection and the buttons'
    // places.
    void openOnCanvas() {
        registerPlatformModelTypes(ComponentRegistry::global());
        engine().input().setScreenSize({1920, 1080});
        SceneObject& canvasObject = make("canvas");
        canvas = &canvasObject.addComponent<Canvas>();
        open();
        float y = 700.0f;
        for (const char* name : {"jump", "dash", "use"}) {
            SceneObject* button = scene().find(name);
            button->setParent(&canvasObject);
            // `y` is lowered before it is used, so the buttons sit at 600, 500 and 400. They are
            // 80 high, which leaves gaps of 20, and Down goes from jump to dash to use.
            button->addComponent<UIRect>().place({0, 0}, {960, y -= 100.0f}, {300, 80});
        }
        prompt = &make("press a key");
        prompt->setActive(false);
        script->waitingPrompt = prompt;
        // Gives the arrows a known starting point: one Down from here reaches dash.
        canvas->firstSelected = scene().find("jump");
        step();
    }
    Canvas* canvas = nullptr;
    SceneObject* prompt = nullptr;
};

// Return is both the key that clicks and a key that could be bound. The wait has to outlast its
// press and its release, or choosing a button would bind Return at once.
TEST_F(KeyboardBindingScreen, TheReturnThatChoosesAButtonDoesNotBecomeItsKey) {
    openOnCanvas();
    tap(KeyCode::DownArrow);
    ASSERT_EQ(canvas->selected()->object().name(), "dash");
    tap(KeyCode::Return);
    EXPECT_EQ(script->currentKey.get(), scene().find("dash")) << "it waits, through Return's release too";
    EXPECT_EQ(script->keys["dash"], KeyCode::X);
    EXPECT_EQ(buttonLabel("dash"), KeyBindScript::kWaitingLabel);
    EXPECT_TRUE(prompt->activeSelf()) << "the screen says it waits for a key";
    // While the script waits, the canvas leaves the keys alone; otherwise Down would both bind and
    // move the selection.
    EXPECT_TRUE(canvas->navigationHeld());

    tap(KeyCode::DownArrow);  // any key, the arrows included, is the new binding
    EXPECT_EQ(script->keys["dash"], KeyCode::DownArrow);
    EXPECT_EQ(buttonLabel("dash"), "DownArrow");
    EXPECT_EQ(canvas->selected()->object().name(), "dash") << "the arrow did not also move the selection";
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(canvas->navigationHeld());
    tap(KeyCode::DownArrow);
    EXPECT_EQ(canvas->selected()->object().name(), "use") << "the arrows navigate again";
}

// Both ways of cancelling run on the same screen, so the second pass also shows that the first
// left the button ready to be chosen again.
TEST_F(KeyboardBindingScreen, EscapeOrAPointerPressCancelsTheWaitAndKeepsTheKey) {
    openOnCanvas();
    for (const char* how : {"escape", "pointer"}) {
        SCOPED_TRACE(how);
        tap(KeyCode::Return);
        ASSERT_EQ(script->currentKey.get(), scene().find("jump"));
        if (how[0] == 'e') {
            tap(KeyCode::Escape);
        } else {
            // The point is far from the buttons around x = 960, so the press cancels the wait
            // without clicking another one.
            engine().input().setPointer({10, 10}, true);
            step();
            engine().input().setPointer({10, 10}, false);
            step();
        }
        EXPECT_EQ(script->currentKey.get(), nullptr);
        EXPECT_EQ(script->keys["jump"], KeyCode::Space);
        EXPECT_EQ(buttonLabel("jump"), "Space");
        EXPECT_FALSE(prompt->activeSelf());
        EXPECT_FALSE(canvas->navigationHeld());
    }
}

// ---------------------------------------------------------------- saved bindings drive play

class SavedBindingsInPlay : public BindingScreen {
protected:
    SavedBindingsInPlay() {
        // This call turns the touch controls on, so switching them off has to come after it.
        prepareEngine(engine());
        engine().virtualInput().setTouchControlsActive(false);  // the keyboard answers
    }
    // Tells whether a physical key triggers the Jump action. The answer is read in the frame the
    // key goes down, because buttonDown reports the press and not the hold. The key is released
    // before returning, so calls can follow one another.
    bool jumpPressedBy(KeyCode key) {
        engine().input().setKey(key, true);
        step();
        const bool pressed = engine().virtualInput().buttonDown("Jump");
        engine().input().setKey(key, false);
        step();
        return pressed;
    }
};

TEST_F(SavedBindingsInPlay, SheJumpsWithTheStoredJumpKeyNotTheDefault) {
    // Stored before the room is built, so that the binding is in place when she starts.
    engine().prefs().setString("jump", "J");
    Room room = buildRoom(scene());
    step(2);
    engine().input().setKey(KeyCode::Space, true);
    step();
    // Not compared with zero: she starts 0.01 above the floor and may still be settling.
    EXPECT_LT(room.body->velocity().y, 1.0f);
    engine().input().setKey(KeyCode::Space, false);
    step();
    engine().input().setKey(KeyCode::J, true);
    step();
    // Read right after the frame of the press, before gravity has had further frames to slow her.
    EXPECT_FLOAT_EQ(room.body->velocity().y, room.controller->jumpForce);
}

TEST_F(SavedBindingsInPlay, SavingOnTheBindingScreenTakesEffectAtOnce) {
    open();
    EXPECT_TRUE(jumpPressedBy(KeyCode::Space));
    // From here to SaveKeys the screen holds K while play still answers to Space.
    click("jump");
    tap(KeyCode::K);
    EXPECT_TRUE(jumpPressedBy(KeyCode::Space));  // not saved yet
    script->SaveKeys();
    EXPECT_TRUE(jumpPressedBy(KeyCode::K));
    EXPECT_FALSE(jumpPressedBy(KeyCode::Space));
    // One key means that saving replaced the binding and did not add to it. The input action is
    // spelled "Dashh", though its preference is "dash".
    ASSERT_EQ(engine().input().buttonKeys("Dashh").size(), 1u);
    EXPECT_EQ(engine().input().buttonKeys("Dashh")[0], KeyCode::X);
    EXPECT_EQ(engine().input().buttonKeys("Use")[0], KeyCode::Z);
}

// The bad name is turned down in two places: the screen shows X, and the input action is bound to
// X as well.
TEST_F(SavedBindingsInPlay, AStoredNameThatIsNoKeyFallsBackToTheDefault) {
    engine().prefs().setString("dash", "Banana");
    open();
    EXPECT_EQ(shown(script->dash), "X");
    buildRoom(scene());
    step(2);
    EXPECT_EQ(engine().input().buttonKeys("Dashh")[0], KeyCode::X);
}

// ---------------------------------------------------------------- action-to-key service, key logger

class ActionKeys : public SceneFixture {
protected:
    ActionKeys() { registerPlayerTypes(ComponentRegistry::global()); }
    // Makes another service at each call, under the same object name. Jump is listed twice on
    // purpose, Space before W, and Pause has no entry.
    InputManager& service() {
        InputManager& m = make("InputManager").addComponent<InputManager>();
        m.keybindings.keybindingChecks = {{KeybingindActions::Jump, KeyCode::Space},
                                          {KeybingindActions::Dash, KeyCode::X},
                                          {KeybingindActions::Jump, KeyCode::W}};
        return m;
    }
};

// Jump's second entry, W, is passed over. An action without an entry gives None, and asking
// whether its key went down is simply false.
TEST_F(ActionKeys, TheFirstEntryOfAnActionAnswersAndAnActionWithoutOneAnswersNone) {
    InputManager& m = service();
    EXPECT_EQ(m.GetKeyForAction(KeybingindActions::Jump), KeyCode::Space);
    EXPECT_EQ(m.GetKeyForAction(KeybingindActions::Dash), KeyCode::X);
    EXPECT_EQ(m.GetKeyForAction(KeybingindActions::Pause), KeyCode::None);

    engine().input().setKey(KeyCode::Space, true);
    // The Down and Up queries hold for the frame of the change, so each is checked straight after
    // the step that delivers it.
    step();
    EXPECT_TRUE(m.GetKeyDown(KeybingindActions::Jump));
    EXPECT_TRUE(m.GetKey(KeybingindActions::Jump));
    EXPECT_FALSE(m.GetKeyDown(KeybingindActions::Pause));
    engine().input().setKey(KeyCode::Space, false);
    step();
    EXPECT_TRUE(m.GetKeyUp(KeybingindActions::Jump));
    EXPECT_FALSE(m.GetKey(KeybingindActions::Jump));
}

TEST_F(ActionKeys, TheFirstServiceSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
    InputManager& first = service();
    // The service claims the shared instance as soon as it is added, before a frame has run.
    EXPECT_EQ(InputManager::instance.get(), &first);
    // Ordinary scene objects go with a reload; the first service must stay at the same address, as
    // the later comparison with `first` shows.
    engine().scenes().reload();
    step();
    ASSERT_NE(InputManager::instance.get(), nullptr);
    InputManager& second = service();
    step();
    EXPECT_EQ(InputManager::instance.get(), &first);
    // The name now finds the second service's object in the reloaded scene. The object is still
    // there, but its component has gone.
    EXPECT_EQ(scene().find("InputManager")->getComponent<InputManager>(), nullptr);
    (void)second;
}

// Z is set before B, yet B is the one logged: the order of the key codes decides, not the order of
// pressing, and one key is written for the frame.
TEST_F(ActionKeys, TheLoggerWritesTheFirstHeldKeyInDeclaredOrder) {
    make("Logger").addComponent<keys>();
    engine().log().clear();
    engine().input().setKey(KeyCode::Z, true);
    engine().input().setKey(KeyCode::B, true);
    step();
    EXPECT_TRUE(engine().log().contains("KeyCode down: B"));
    EXPECT_FALSE(engine().log().contains("KeyCode down: Z"));
    // Emptied again so that the earlier line for B cannot satisfy or spoil the next check.
    engine().log().clear();
    step();  // held, nothing new went down
    EXPECT_FALSE(engine().log().contains("KeyCode down"));
}

}  // namespace
}  // namespace deeplight::test

namespace deeplight::test {
namespace {

// ---------------------------------------------------------------- the controls list

TEST(ControlsList, EachActionListsItsKeysAndPadControlsFromTheInputMap) {
    const InputMap map = InputMap::builtIn();
    // `keys` and `pad` choose which controls are listed, and `upFirst` puts the positive direction
    // before the negative one.
    struct Case {
        const char* action;
        bool keys, pad, upFirst;
        const char* shown;
    };
    // Pad controls go in brackets after the keys. Dashh with its keys left out shows the brackets
    // alone, and Attack asks for pad controls but has none, so no empty brackets appear.
    // Horizontal lists A before D, while Vertical with `upFirst` lists W before S.
    const Case cases[] = {
        {"Horizontal", true, true, false, "A / D, ← / →   [D-pad, L stick]"},
        {"Vertical", true, false, true, "W / S, ↑ / ↓"},
        {"Jump", true, true, false, "Space   [A]"},
        {"Dashh", false, true, false, "[X, B]"},
        {"menu", true, true, false, "Escape   [Start]"},
        {"Attack", true, true, false, "V"},
        {"Fire1", true, false, false, "Ctrl, Mouse0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const InputAction* a = map.find(c.action);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(ActionKeysText::describeAction(*a, a->keys, c.keys, c.pad, c.upFirst), c.shown);
    }
}

// The binding screen itself is not opened; its fixture is used for the registered types.
TEST_F(BindingScreen, TheControlsListFollowsASavedBindingAtOnce) {
    auto& jumpKeys = make("jump keys").addComponent<ActionKeysText>();
    UIText& text = jumpKeys.object().addComponent<UIText>();
    jumpKeys.action = "Jump";
    // Leaves out the pad part, so the text is "Space" and not "Space   [A]".
    jumpKeys.pad = false;
    step();
    EXPECT_EQ(text.text, "Space");
    engine().prefs().setString("jump", "K");
    // Writing the preference does not go through SaveKeys here, so this call carries it into the
    // input map. The list then follows on the next frame.
    applySavedKeyBindings(engine().input(), engine().prefs());
    step();
    EXPECT_EQ(text.text, "K");
}

}  // namespace
}  // namespace deeplight::test
