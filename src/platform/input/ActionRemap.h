#pragma once
// The player's remapping of the nine actions of play (left, right, up,
// down, jump, dash, use, attack, pause): one keyboard key (a physical key,
// by its key name) and one pad button each, stored in the preference store.
// Jump, dash and use keep their keys in the saved bindings "jump", "dash"
// and "use", so the controls screen and this page always agree. Applying
// them rewrites those actions of the input map: the chosen key and button
// first, then the map's usual alternates (the arrow keys, the d-pad) unless
// another action took them. Nothing stored under "bind.*" leaves the map
// as the content file says.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class Input;
class PreferenceStore;

/// One remappable action.
struct RemapAction {
    std::string_view name;          ///< "left", … (the stored keys' middle part)
    std::string_view mapAction;     ///< the input map's action ("Horizontal", "Jump", ...)
    bool negative;                  ///< its negative side (left of "Horizontal", down of "Vertical")
    std::string_view savedBinding;  ///< "jump", "dash", "use": the key is kept there; "" in "bind.<name>.key"
    KeyCode defaultKey;
    KeyCode alternateKey;           ///< kept after the chosen key unless another action has it; None
    std::optional<GamepadButton> defaultPad;
    std::optional<GamepadButton> alternatePad;
};

inline constexpr int kRemapActionCount = 9;
extern const std::array<RemapAction, kRemapActionCount> kRemapActions;

/// What the player chose for one action.
struct RemapChoice {
    KeyCode key = KeyCode::None;
    std::optional<GamepadButton> pad;
    bool operator==(const RemapChoice&) const = default;
};
using RemapChoices = std::array<RemapChoice, kRemapActionCount>;

/// Every action's key and button as stored (defaults where nothing usable is).
RemapChoices storedRemaps(const PreferenceStore& prefs);
/// The defaults.
RemapChoices defaultRemaps();
/// Stores one action's key (no flush); false for a key the game keeps for
/// itself (the front end's F3, F5, F11, F12, mouse buttons, None).
bool storeRemapKey(PreferenceStore& prefs, int action, KeyCode key);
/// Stores one action's pad button, or none (no flush).
void storeRemapPad(PreferenceStore& prefs, int action, std::optional<GamepadButton> pad);
/// Every action back to its default key and button (no flush).
void resetRemaps(PreferenceStore& prefs);
/// Whether action `i`'s key, or its pad button, is also another action's.
bool keyConflicts(const RemapChoices& choices, int i);
bool padConflicts(const RemapChoices& choices, int i);
/// Rewrites the nine actions of the input map from the store, when the player remapped anything.
void applyRemaps(Input& input, const PreferenceStore& prefs);

}  // namespace deeplight
