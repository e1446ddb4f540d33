#pragma once
// A homing shot: it closes in on `target` every physics step; when it hits
// anything it bursts ("wybuch") where it hit, with its sound object shown, vanishes 0.4 s
// later back at its start, and 1 s after that flies again.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;

class wrogStrzal : public Component {
public:
    float speed = 5.0f;           ///< homing rate, 1/s: the fraction speed · step time of the gap per step
    ObjectRef target;             ///< where it flies
    Vec3 positionToSave{0, 0, 0};  ///< its start, taken when it starts
    Ref<Animator> ani;            ///< its own animator: bool "wybuch"
    bool bursting = false;        ///< hit and not yet hidden: it stays where it hit
    ObjectRef clip;               ///< the burst's sound object

    static constexpr float kBurstSec = 0.4f;   ///< hit to vanishing, game time
    static constexpr float kHiddenSec = 1.0f;  ///< vanishing to flying again, game time

    /// After the burst: hidden, back at the start.
    void schowajStrzal();
    /// Flies again from the start.
    void wystrzelPonownie();

    void start() override;
    void physicsStep() override;
    void onCollisionEnter(const Contact& contact) override;
    static void describe(TypeBuilder<wrogStrzal>& t);
};

}  // namespace deeplight
