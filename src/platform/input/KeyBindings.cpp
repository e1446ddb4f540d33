/*
 * Turns the key names held in the preference store into key codes and hands them to Input.
 * applySavedKeyBindings walks the binding table, asks storedKey for each entry and falls back on
 * defaultKey, so a bad entry never stops the ones after it.
 */
#include "platform/input/KeyBindings.h"

#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"

namespace deeplight {

std::optional<KeyCode> storedKey(const PreferenceStore& prefs, const SavedKeyBinding& binding) {
    const std::optional<KeyCode> key = parseKeyName(prefs.getString(binding.preferenceKey, binding.defaultKey));
    // The name "None" parses successfully, so it is turned away here as well; otherwise the button
    // would be bound to no key.
    if (!key || *key == KeyCode::None) return std::nullopt;
    return key;
}

KeyCode defaultKey(const SavedKeyBinding& binding) { return keyFromName(binding.defaultKey); }

std::string applySavedKeyBindings(Input& input, const PreferenceStore& prefs) {
    std::string problems;
    for (const SavedKeyBinding& b : kSavedKeyBindings) {
        std::optional<KeyCode> key = storedKey(prefs, b);
        if (!key) {
            if (!problems.empty()) problems += "; ";
            problems += "saved binding \"" + std::string(b.preferenceKey) + "\" = \"" +
                        prefs.getString(b.preferenceKey, b.defaultKey) + "\" is not a key, " +
                        std::string(b.defaultKey) + " is used";
            key = defaultKey(b);
        }
        input.setButtonKeys(b.action, {*key});
    }
    return problems;
}

}  // namespace deeplight
