/*
 * Keeps nine scene objects in step with the stored language by polling: each frame reads the
 * number, leaves early if it is not a language, and compares each variant's own active flag with
 * the wanted state. variants() puts the fields in one order, and that order ties a field to its
 * number.
 */
#include "flow/language.h"
#include "platform/ComponentRegistry.h"

#include "platform/PreferenceKeys.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace deeplight {

std::array<const ObjectRef*, kLanguageCount> language::variants() const {
    // Entry i belongs to language i + 1, so an entry out of place would show the wrong variant.
    return {&langen, &langpl, &langRU, &langPOR, &langFR, &langIT, &langCHN, &langJP, &langKOR};
}

void language::frame() {
    const int chosen = engine().prefs().getInt(prefkeys::kLanguage);
    if (!isLanguageNumber(chosen)) return;
    const auto all = variants();
    for (int i = 0; i < kLanguageCount; ++i) {
        SceneObject* variant = all[i]->get();
        // With 3 chosen, only i = 2 gives true, which is langRU.
        const bool show = i + 1 == chosen;
        // Only real changes: switching an object calls its components' hooks.
        if (variant && variant->activeSelf() != show) variant->setActive(show);
    }
}

void language::describe(TypeBuilder<language>& t) {
    t.field("langen", &language::langen)
        .field("langpl", &language::langpl)
        .field("langRU", &language::langRU)
        .field("langPOR", &language::langPOR)
        .field("langFR", &language::langFR)
        .field("langIT", &language::langIT)
        .field("langCHN", &language::langCHN)
        .field("langJP", &language::langJP)
        .field("langKOR", &language::langKOR);
}

}  // namespace deeplight
