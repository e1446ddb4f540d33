#pragma once
// A thrown missile: it homes in on `target` like the shot; when it hits
// anything it bursts ("wybuch") where it hit, vanishes 0.5 s later, and 2 s
// after that is thrown again from its start.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;

class rzut : public Component {
public:
    float speed = 5.0f;           ///< homing rate, 1/s
    ObjectRef target;             ///< where it flies
    Vec3 positionToSave{0, 0, 0};  ///< its start, taken when it starts
    Ref<Animator> ani;            ///< its own animator: bool "wybuch"
    bool bursting = false;        ///< hit and not yet hidden: it stays where it hit

    static constexpr float kBurstSec = 0.5f;   ///< hit to vanishing, game time
    static constexpr float kTurnMinMoveSq = 1e-8f;  ///< a step shorter than this (squared, units²) keeps its heading
    static constexpr float kHiddenSec = 2.0f;  ///< vanishing to being thrown again, game time

    /// After the burst: hidden.
    void schowajRzut();
    /// Thrown again from the start.
    void rzucPonownie();

    void start() override;
    void physicsStep() override;
    void onCollisionEnter(const Contact& contact) override;
    static void describe(TypeBuilder<rzut>& t);
};

}  // namespace deeplight
