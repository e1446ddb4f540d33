#pragma once
// The countdown to darkness. The level's light lasts `timeLeft` seconds of
// game time (60 unless the level says otherwise); the digits show what is
// left, and under 5 s the display animates and ticks. At 0 the level light
// and the countdown's caption go, the heroine's own lights and the darkness
// sound come on, and a second counter measures, to a ten-thousandth of a
// second, how long she has been in the dark. The level exit shows that time
// (`PokazCzas`). Darkness changes only the lighting; it does not harm her.
#include <string>

#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;
class UIText;

class odlicz60sekund : public Component {
public:
    /// Below this many seconds left the display animates and ticks.
    static constexpr float kWarningSec = 5.0f;
    /// Boolean of the display's state machine, true while warning.
    static constexpr const char* kWarningBool = "licz";
    /// Unit after the running time in darkness.
    static constexpr const char* kSecondsUnit = "sec";

    float timeLeft = 60.0f;                     ///< seconds of game time left before darkness
    ObjectRef odliczanie;                       ///< the countdown display; its text is taken at start
    ObjectRef swiatlo;                          ///< the level's light, removed at darkness
    ObjectRef swiatloPostaci;                   ///< the heroine's own light, on at darkness
    ObjectRef swiatloPostaci2;                  ///< her second light, on at darkness
    ObjectRef dzwiekDarkness;                   ///< darkness sound, on at darkness
    ObjectRef dzwiekTiktok;                     ///< ticking sound, on under 5 s until darkness
    Ref<UIText> licznikDoCiemnosci;             ///< the countdown digits, taken at start
    ObjectRef czasDoCiemnosciNapis;             ///< the countdown's caption, removed at darkness
    Ref<UIText> czasWciemnosciTekstNaKoniec;    ///< scene reference that no operation uses
    Ref<Animator> animacjaLicznikaDoCiemnosci;  ///< the display's state machine; bool "licz"
    Ref<UIText> LicznikCzasuWciemnosci;         ///< the running time in darkness
    float timeLeft2 = 0.0f;                     ///< seconds spent in darkness
    float liczCzas = 0.0f;                      ///< 1 once darkness has fallen, 0 before
    ObjectRef liczCzasWciemnosciNapis;          ///< caption of the time in darkness
    ObjectRef NapisLicznikCzasuNaKoniecPoziomu; ///< end-of-level caption
    ObjectRef licznikCzasuNaKoniecPoziomu;      ///< end-of-level counter object
    Ref<UIText> txtLiczCzas2;                   ///< end-of-level time text

    /// The countdown of the current level; none once its scene is gone.
    static Ref<odlicz60sekund> instance;

    /// Shows the time spent in darkness at the end of the level (called by
    /// the level exit, also while the countdown's object is switched off).
    void PokazCzas();

    /// A whole number of seconds as the digits show it ("0" format: rounded
    /// half away from zero, never "-0").
    static std::string formatWhole(float seconds);
    /// Seconds with four decimals ("0.0000" format), a point as separator.
    static std::string formatTenThousandths(float seconds);

    void start() override;
    void frame() override;
    static void describe(TypeBuilder<odlicz60sekund>& t);

private:
    void countDown(float dt);
    void fallDarkness();
    void countDarkness(float dt);
};

}  // namespace deeplight
