#include "flow/odlicz60sekund.h"
#include "platform/ComponentRegistry.h"

#include <charconv>
#include <cmath>

#include "platform/PreferenceKeys.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/ui/UIText.h"

namespace deeplight {

Ref<odlicz60sekund> odlicz60sekund::instance;

namespace {
/// Fits any float's digits: the formatted texts stay in the string's own
/// small buffer, so the per-frame updates allocate nothing.
constexpr std::size_t kNumberChars = 64;

/// Replaces a text element's text with `value` (and `unit`), if it is there.
void write(const Ref<UIText>& text, const std::string& value, const char* unit = "") {
    if (UIText* t = text.get()) t->text.assign(value).append(unit);
}
}  // namespace

std::string odlicz60sekund::formatWhole(float seconds) {
    // std::round goes half away from zero, as the "0" format does.
    const double whole = std::round(static_cast<double>(seconds));
    char buffer[kNumberChars];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, whole == 0.0 ? 0.0 : whole,
                                   std::chars_format::fixed, 0);
    return std::string(buffer, end.ptr);
}

std::string odlicz60sekund::formatTenThousandths(float seconds) {
    // to_chars ignores the locale: the point stays a point on every system.
    char buffer[kNumberChars];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(seconds), std::chars_format::fixed, 4);
    return std::string(buffer, end.ptr);
}

void odlicz60sekund::start() {
    instance = this;
    liczCzas = 0.0f;
    const SceneObject* display = odliczanie.get();
    licznikDoCiemnosci = display ? display->getComponent<UIText>() : nullptr;
}

void odlicz60sekund::frame() {
    // Game time: the countdown and the darkness counter stand still while paused.
    const float dt = engine().clock().deltaTime();
    if (timeLeft > 0.0f) countDown(dt);
    if (timeLeft < kWarningSec) {
        if (Animator* a = animacjaLicznikaDoCiemnosci.get()) a->setBool(kWarningBool, true);
        setActive(dzwiekTiktok, true);
    }
    if (timeLeft <= 0.0f) fallDarkness();
    if (liczCzas == 1.0f) countDarkness(dt);
}

void odlicz60sekund::countDown(float dt) {
    if (Animator* a = animacjaLicznikaDoCiemnosci.get()) a->setBool(kWarningBool, false);
    timeLeft -= dt;
    write(licznikDoCiemnosci, formatWhole(timeLeft));
}

void odlicz60sekund::fallDarkness() {
    // Runs every frame once dark; removed objects read as none and the
    // switches are already where they go, so later frames change nothing.
    liczCzas = 1.0f;
    setActive(dzwiekDarkness, true);
    setActive(swiatloPostaci, true);
    setActive(swiatloPostaci2, true);
    if (UIText* digits = licznikDoCiemnosci.get()) scene().removeComponent(*digits);
    if (SceneObject* caption = czasDoCiemnosciNapis.get()) scene().remove(*caption);
    if (SceneObject* light = swiatlo.get()) scene().remove(*light);
    setActive(dzwiekTiktok, false);
}

void odlicz60sekund::countDarkness(float dt) {
    setActive(liczCzasWciemnosciNapis, true);
    timeLeft2 += dt;
    write(LicznikCzasuWciemnosci, formatTenThousandths(timeLeft2), kSecondsUnit);
}

void odlicz60sekund::PokazCzas() {
    PreferenceStore& prefs = engine().prefs();
    // Written without a flush, like the other level statistic slots.
    if (!prefs.hasKey(prefkeys::kCountdownSlot)) prefs.setInt(prefkeys::kCountdownSlot, 0);
    setActive(NapisLicznikCzasuNaKoniecPoziomu, true);
    setActive(licznikCzasuNaKoniecPoziomu, true);
    write(txtLiczCzas2, formatTenThousandths(timeLeft2));
}

void odlicz60sekund::describe(TypeBuilder<odlicz60sekund>& t) {
    t.field("timeLeft", &odlicz60sekund::timeLeft)
        .field("odliczanie", &odlicz60sekund::odliczanie)
        .field("swiatlo", &odlicz60sekund::swiatlo)
        .field("swiatloPostaci", &odlicz60sekund::swiatloPostaci)
        .field("swiatloPostaci2", &odlicz60sekund::swiatloPostaci2)
        .field("dzwiekDarkness", &odlicz60sekund::dzwiekDarkness)
        .field("dzwiekTiktok", &odlicz60sekund::dzwiekTiktok)
        .field("licznikDoCiemnosci", &odlicz60sekund::licznikDoCiemnosci)
        .field("czasDoCiemnosciNapis", &odlicz60sekund::czasDoCiemnosciNapis)
        .field("czasWciemnosciTekstNaKoniec", &odlicz60sekund::czasWciemnosciTekstNaKoniec)
        .field("animacjaLicznikaDoCiemnosci", &odlicz60sekund::animacjaLicznikaDoCiemnosci)
        .field("LicznikCzasuWciemnosci", &odlicz60sekund::LicznikCzasuWciemnosci)
        .field("timeLeft2", &odlicz60sekund::timeLeft2)
        .field("liczCzas", &odlicz60sekund::liczCzas)
        .field("liczCzasWciemnosciNapis", &odlicz60sekund::liczCzasWciemnosciNapis)
        .field("NapisLicznikCzasuNaKoniecPoziomu", &odlicz60sekund::NapisLicznikCzasuNaKoniecPoziomu)
        .field("licznikCzasuNaKoniecPoziomu", &odlicz60sekund::licznikCzasuNaKoniecPoziomu)
        .field("txtLiczCzas2", &odlicz60sekund::txtLiczCzas2)
        .operation("PokazCzas", &odlicz60sekund::PokazCzas);
}

}  // namespace deeplight
