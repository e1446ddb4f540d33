#pragma once
// The prologue's exit: when the heroine arrives the screen goes black, the
// panels close and level 1 becomes the level to play; then the next scene opens.
#include <string>

#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class prologWyjscie : public Component {
public:
    /// Real-time seconds from her arrival to the panels closing.
    static constexpr double kPanelsDelaySec = 0.2;
    /// Real-time seconds from the panels closing to the next scene.
    static constexpr double kLeaveDelaySec = 1.5;
    /// The level that follows the prologue.
    static constexpr int kFirstLevel = 1;

    std::string nowyLevel;          ///< scene opened at the end of the prologue
    Ref<Animator> animlewa;         ///< left closing panel
    Ref<Animator> animprawa;        ///< right closing panel
    ObjectRef bohaterkaSkrypt;      ///< the heroine
    Ref<Animator> anim;             ///< gets the trigger "koniec"
    Ref<Animator> anim2;            ///< scene reference that no operation uses
    ObjectRef black;                ///< black screen shown at the exit
    bool Check_It = false;          ///< scene value that no operation uses

    /// Holds the panels still until the heroine arrives.
    void start() override;
    /// Only a collider tagged "Player" runs the exit.
    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<prologWyjscie>& t);

private:
    Sequence closing();
};

}  // namespace deeplight
