/*
 * Runs a missile through a repeating cycle of flight, burst, hiding and relaunch. Physics steps
 * move it until a collision sets `bursting`; two scheduled operations then hide it and bring it
 * back.
 */
#include "enemies/rzut.h"
#include "platform/ComponentRegistry.h"

#include "enemies/Homing.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"

#include <cmath>

namespace deeplight {

void rzut::start() {
    ani = object().getComponent<Animator>();
    // Saved before the first step below moves the missile, or each relaunch would begin one step
    // further on.
    positionToSave = transform().position();
    physicsStep();
}

void rzut::physicsStep() {
    // A burst missile flying on would pass through the rock it hit.
    if (bursting) return;
    const Vec3 before = transform().position();
    homeToward(transform(), target.get(), speed, engine().clock().physicsStepSec());
    // Its picture is drawn nose right: turned about z, the nose leads the flight.
    const Vec2 moved = Vec2(transform().position() - before);
    // A tiny step has no dependable direction, so the old heading stays. A move of (0, 0.1) gives
    // atan2 = 90 degrees, nose up.
    if (glm::dot(moved, moved) > kTurnMinMoveSq)
        transform().setRotation(glm::angleAxis(std::atan2(moved.y, moved.x), Vec3(0.0f, 0.0f, 1.0f)));
}

void rzut::onCollisionEnter(const Contact&) {
    bursting = true;
    if (Animator* a = ani.get()) a->setBool("wybuch", true);
    schedule("schowajRzut", kBurstSec);
}

void rzut::schowajRzut() {
    bursting = false;
    object().setActive(false);
    if (Animator* a = ani.get()) a->setBool("wybuch", false);
    schedule("rzucPonownie", kHiddenSec);
}

void rzut::rzucPonownie() {
    // Moved while still hidden, so it never shows at the place of impact.
    transform().setPosition(positionToSave);
    object().setActive(true);
}

void rzut::describe(TypeBuilder<rzut>& t) {
    t.field("speed", &rzut::speed)
        .field("target", &rzut::target)
        .operation("schowajRzut", &rzut::schowajRzut)
        .operation("rzucPonownie", &rzut::rzucPonownie);
}

}  // namespace deeplight
