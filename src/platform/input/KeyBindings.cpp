#include "platform/input/KeyBindings.h"

#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"

namespace deeplight {

std::string applySavedKeyBindings(Input& input, const PreferenceStore& prefs) {
    std::string problems;
    for (const SavedKeyBinding& b : kSavedKeyBindings) {
        const std::string stored = prefs.getString(b.preferenceKey, b.defaultKey);
        auto key = parseKeyName(stored);
        if (!key || *key == KeyCode::None) {
            if (!problems.empty()) problems += "; ";
            problems += "saved binding \"" + std::string(b.preferenceKey) + "\" = \"" + stored +
                        "\" is not a key, " + std::string(b.defaultKey) + " is used";
            key = parseKeyName(b.defaultKey);
        }
        input.setButtonKeys(b.action, {*key});
    }
    return problems;
}

}  // namespace deeplight
