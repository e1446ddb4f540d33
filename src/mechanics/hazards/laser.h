#pragma once
// The ceiling laser: idle ("laser_idle") from the start, then after its
// delay it plays "laser_sufit", whose clip cycles the beam and switches its
// lethal collider on and off. Lasers with different delays fire out of step.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;
class Sequence;

class laser : public Component {
public:
    /// The state played at once, and the beam's cycle played after the delay.
    static constexpr const char* kIdleState = "laser_idle";
    static constexpr const char* kFiringState = "laser_sufit";

    int startDelay = 0;       ///< whole seconds of game time before the beam starts its cycle
    Ref<Animator> animator;   ///< the own state machine, taken at start

    void start() override;
    static void describe(TypeBuilder<laser>& t);

private:
    Sequence fireLater();
};

}  // namespace deeplight
