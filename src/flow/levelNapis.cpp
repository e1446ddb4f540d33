/*
 * Builds the caption once in start() from the stored level and language, then hides the whole
 * object after a wait that begins with the first frame. An unknown language or a missing text
 * element skips only the writing, so the object is still hidden on time.
 */
#include "flow/levelNapis.h"
#include "platform/ComponentRegistry.h"

#include <cstdio>
#include <string>

#include "flow/Localization.h"
#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/UIText.h"

namespace deeplight {

namespace {
/// A number as a caption shows it: whole values without a fraction.
std::string captionNumber(float value) {
    char buffer[32];
    // %g drops trailing zeros, so 12.0 becomes 12, and at its default precision the result fits
    // easily into 32 characters.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}
}  // namespace

void levelNapis::start() {
    const PreferenceStore& prefs = engine().prefs();
    numerPoziomu = static_cast<float>(prefs.getInt(prefkeys::kLevel));
    jezyk = static_cast<float>(prefs.getInt(prefkeys::kLanguage));
    tekst = object().getComponent<UIText>();
    const std::string_view prefix = levelCaptionPrefix(static_cast<int>(jezyk));
    if (prefix.empty()) return;
    if (UIText* text = tekst.get()) text->setText(std::string(prefix) + captionNumber(numerPoziomu));
}

void levelNapis::frame() {
    if (hiding_) return;
    // Set before the sequence begins, so later frames do not start a second wait.
    hiding_ = true;
    startSequence(hideLater());
}

Sequence levelNapis::hideLater() {
    co_await waitReal(kShownSec);
    object().setActive(false);
}

void levelNapis::describe(TypeBuilder<levelNapis>& t) {
    t.field("numerPoziomu", &levelNapis::numerPoziomu).field("jezyk", &levelNapis::jezyk);
}

}  // namespace deeplight
