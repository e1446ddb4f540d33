#pragma once
// The level exit. Whatever enters it freezes the heroine at the exit point,
// stores and flushes the next level at once (so quitting during the closing
// sequence still resumes there), closes the panels, shows the time spent in
// darkness and then the prompt that leads on (`NastepnyLevel`).
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class LevelComplete : public Component {
public:
    /// Real-time seconds the closing panels move.
    static constexpr double kPanelsSec = 1.0;
    /// Real-time seconds from the darkness time to the prompt.
    static constexpr double kPromptDelaySec = 1.0;

    Ref<Animator> anim3;          ///< the exit's state machine; gets "koniec_levelu"
    int nowyLevel = 0;            ///< number of the level to play next
    ObjectRef bohaterkaSkrypt;    ///< the heroine
    ObjectRef odliczanieSkrypt;   ///< the level countdown's object, stopped at the exit
    ObjectRef wyjscie;            ///< point the heroine is moved to
    ObjectRef lewa;               ///< scene reference that no operation uses
    ObjectRef prawa;              ///< scene reference that no operation uses
    Ref<Animator> animlewa;       ///< left closing panel
    Ref<Animator> animprawa;      ///< right closing panel
    ObjectRef timeInDarkness;     ///< panel with the time spent in darkness
    ObjectRef pressSpace;         ///< prompt shown at the end of the exit sequence
    int odlicz = 0;               ///< scene value that no operation uses
    bool funkcja = false;         ///< the exit has written its debug-log line
    int bakterie_licz = 0;        ///< "ktorylevel" as read for the log line

    /// Holds the closing panels still until the exit is reached.
    void start() override;
    /// Anything entering runs the exit (there is no filter).
    void onTriggerEnter(const Contact& contact) override;
    /// Opens the universal loading scene; bound to the prompt.
    void NastepnyLevel();
    static void describe(TypeBuilder<LevelComplete>& t);

private:
    void freezeHeroine();
    void storeNextLevel();
    void showEndTime();
    Sequence closing();
};

}  // namespace deeplight
