// Remapping the nine actions: the saved "jump", "dash" and "use" bindings
// stay in step, a shared key or button is a conflict on both actions, a
// reset brings back every default, keys the game keeps are refused, and
// applying rewrites the input map the same way however often it runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/PreferenceStore.h"
#include "platform/input/ActionRemap.h"
#include "platform/input/Input.h"

namespace deeplight {
namespace {

// Positions of five of the actions in the remap list. The same number picks an action in
// storeRemapKey, storeRemapPad, the conflict checks and the list from storedRemaps, so these must
// change whenever the order of that list does.
constexpr int kLeft = 0;
constexpr int kUp = 2;
constexpr int kJump = 4;
constexpr int kDash = 5;
constexpr int kAttack = 7;

bool hasKey(std::span<const KeyCode> keys, KeyCode k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

TEST(ActionRemapTest, JumpDashAndUseAreStoredInTheSavedBindingsTheControlsScreenUses) {
    PreferenceStore prefs;
    ASSERT_TRUE(storeRemapKey(prefs, kJump, KeyCode::K));
    EXPECT_EQ(prefs.getString("jump", ""), "K");
    // No second copy may exist under the "bind." name, or the two could drift apart when the
    // controls screen changes only "jump". Attack has no such shared binding and is stored under
    // "bind." below.
    EXPECT_FALSE(prefs.hasKey("bind.jump.key"));
    prefs.setString("dash", "L");  // rebound on the controls screen
    EXPECT_EQ(storedRemaps(prefs)[kDash].key, KeyCode::L);
    ASSERT_TRUE(storeRemapKey(prefs, kAttack, KeyCode::F));
    EXPECT_EQ(prefs.getString("bind.attack.key", ""), "F");
}

TEST(ActionRemapTest, ASharedKeyOrButtonIsAConflictOnBothActionsOnly) {
    PreferenceStore prefs;
    const RemapChoices defaults = storedRemaps(prefs);
    // The defaults are checked first, so any conflict found later must come from the two changes
    // below.
    for (int i = 0; i < kRemapActionCount; ++i)
        EXPECT_FALSE(keyConflicts(defaults, i) || padConflicts(defaults, i)) << "the defaults have no conflict: " << i;
    // A taken key is still stored. Attack gets Space while jump keeps it, and the conflict is
    // worked out afterwards from the whole list, which is why both actions report it.
    storeRemapKey(prefs, kAttack, KeyCode::Space);   // jump's key
    storeRemapPad(prefs, kUp, GamepadButton::X);      // dash's button
    const RemapChoices c = storedRemaps(prefs);
    EXPECT_TRUE(keyConflicts(c, kAttack));
    EXPECT_TRUE(keyConflicts(c, kJump));
    EXPECT_FALSE(keyConflicts(c, kDash));
    EXPECT_TRUE(padConflicts(c, kUp));
    EXPECT_TRUE(padConflicts(c, kDash));
    EXPECT_FALSE(padConflicts(c, kAttack)) << "no button is no conflict";
}

TEST(ActionRemapTest, AResetBringsBackEveryDefaultKeyAndButton) {
    PreferenceStore prefs;
    storeRemapKey(prefs, kJump, KeyCode::K);
    storeRemapKey(prefs, kLeft, KeyCode::J);
    // An emptied button is a choice of its own, so the reset has to bring back dash's button here
    // as well as replace changed keys.
    storeRemapPad(prefs, kDash, std::nullopt);
    resetRemaps(prefs);
    EXPECT_EQ(storedRemaps(prefs), defaultRemaps());
    // The fallback is empty, so these checks pass only if the reset writes the default names into
    // the saved bindings. Merely erasing the entries would fail.
    EXPECT_EQ(prefs.getString("jump", ""), "Space");
    EXPECT_EQ(prefs.getString("dash", ""), "X");
    EXPECT_EQ(prefs.getString("use", ""), "Z");
}

TEST(ActionRemapTest, KeysTheGameKeepsAndDamagedValuesAreNotBindings) {
    PreferenceStore prefs;
    for (KeyCode k : {KeyCode::F3, KeyCode::F11, KeyCode::F12, KeyCode::Mouse0, KeyCode::None})
        EXPECT_FALSE(storeRemapKey(prefs, kJump, k)) << keyName(k);
    // Getting the fallback back shows that none of the five refusals wrote anything.
    EXPECT_EQ(prefs.getString("jump", "unset"), "unset");
    // Neither text names a known key or button. The two are read separately: the key falls back to
    // left's default, A, while the button counts as none.
    prefs.setString("bind.left.key", "Spcae");
    prefs.setString("bind.left.pad", "Q");
    EXPECT_EQ(storedRemaps(prefs)[kLeft].key, KeyCode::A);
    EXPECT_FALSE(storedRemaps(prefs)[kLeft].pad) << "an unknown button reads as none";
}

TEST(ActionRemapTest, ApplyingRewritesTheMapOnceAndForAllAndDropsAnAlternateAnotherActionTook) {
    PreferenceStore prefs;
    Input input;
    // A copy, because applyRemaps changes the input's own map in place.
    const InputMap before = input.map();
    applyRemaps(input, prefs);
    EXPECT_EQ(input.map().actions(), before.actions()) << "nothing remapped: the content's map stays";

    storeRemapKey(prefs, kLeft, KeyCode::J);
    storeRemapKey(prefs, kJump, KeyCode::UpArrow);  // the up action's alternate
    storeRemapPad(prefs, kAttack, GamepadButton::RightShoulder);
    applyRemaps(input, prefs);
    // Also a copy, taken before the second run. If a run built on the result of the one before,
    // alternates could be lost or added twice, and the two lists would differ.
    const std::vector<InputAction> once = input.map().actions();
    applyRemaps(input, prefs);
    EXPECT_EQ(input.map().actions(), once);

    const InputAction* horizontal = input.map().find("Horizontal");
    ASSERT_NE(horizontal, nullptr);
    // Left is the negative side of "Horizontal". J takes the place of A at the front, the
    // alternate LeftArrow stays behind it, and the keys for right are untouched.
    EXPECT_EQ(horizontal->negativeKeys, (std::vector<KeyCode>{KeyCode::J, KeyCode::LeftArrow}));
    EXPECT_EQ(horizontal->keys, (std::vector<KeyCode>{KeyCode::D, KeyCode::RightArrow}));
    const InputAction* vertical = input.map().find("Vertical");
    EXPECT_FALSE(hasKey(vertical->keys, KeyCode::UpArrow)) << "jump took the arrow";
    EXPECT_TRUE(hasKey(input.buttonKeys("Jump"), KeyCode::UpArrow));
    EXPECT_EQ(input.map().find("Attack")->padButtons, (std::vector<GamepadButton>{GamepadButton::RightShoulder}));
    // Dash was not remapped and nobody took its buttons, so both its main button and its alternate
    // remain.
    EXPECT_EQ(input.map().find("Dashh")->padButtons, (std::vector<GamepadButton>{GamepadButton::X, GamepadButton::B}));
}

}  // namespace
}  // namespace deeplight
