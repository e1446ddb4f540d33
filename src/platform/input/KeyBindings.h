#pragma once
// The player's saved key bindings: the keyboard keys of the "Jump", "Dashh"
// and "Use" buttons, stored by key name under "jump", "dash" and "use".
#include <optional>
#include <string>
#include <string_view>

#include "platform/PreferenceKeys.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class Input;
class PreferenceStore;

/// A saved binding: the preference key, the action it rebinds, the default key name.
struct SavedKeyBinding {
    std::string_view preferenceKey;  ///< "jump", "dash", "use"
    std::string_view action;         ///< "Jump", "Dashh", "Use"
    std::string_view defaultKey;     ///< "Space", "X", "Z"
};

inline constexpr SavedKeyBinding kSavedKeyBindings[] = {
    {prefkeys::kJumpKey, "Jump", "Space"},
    {prefkeys::kDashKey, "Dashh", "X"},
    {prefkeys::kUseKey, "Use", "Z"},
};

/// The key stored for `binding` (its default when nothing is stored), or none
/// when the stored string is not a key name (an old or damaged file).
std::optional<KeyCode> storedKey(const PreferenceStore& prefs, const SavedKeyBinding& binding);
/// The key `binding` has when nothing usable is stored.
KeyCode defaultKey(const SavedKeyBinding& binding);

/// Sets the keyboard key of each rebindable button from the store (the
/// default when nothing is stored). A stored string that is not a key name
/// leaves that button on its default key; the returned message names it
/// ("" when every binding was good).
std::string applySavedKeyBindings(Input& input, const PreferenceStore& prefs);

}  // namespace deeplight
