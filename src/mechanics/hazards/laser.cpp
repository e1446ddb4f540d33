#include "mechanics/hazards/laser.h"
#include "platform/ComponentRegistry.h"

#include "platform/Sequence.h"
#include "platform/animation/Animator.h"

namespace deeplight {

void laser::start() {
    animator = object().getComponent<Animator>();
    if (Animator* a = animator.get()) a->play(kIdleState);
    startSequence(fireLater());
}

Sequence laser::fireLater() {
    // Game time: a paused level holds its lasers' phases where they are.
    co_await waitGame(static_cast<double>(startDelay));
    if (Animator* a = animator.get()) a->play(kFiringState);
}

void laser::describe(TypeBuilder<laser>& t) { t.field("startDelay", &laser::startDelay); }

}  // namespace deeplight
