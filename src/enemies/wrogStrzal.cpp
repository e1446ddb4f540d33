#include "enemies/wrogStrzal.h"
#include "platform/ComponentRegistry.h"

#include "enemies/Homing.h"
#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/animation/Animator.h"

namespace deeplight {

void wrogStrzal::start() {
    ani = object().getComponent<Animator>();
    positionToSave = transform().position();
}

void wrogStrzal::physicsStep() {
    // A burst shot flying on would pass through the rock it hit.
    if (!bursting) homeToward(transform(), target.get(), speed, engine().clock().physicsStepSec());
}

void wrogStrzal::onCollisionEnter(const Contact&) {
    bursting = true;
    if (Animator* a = ani.get()) a->setBool("wybuch", true);
    setActive(clip, true);
    // Scheduled operations, not a sequence: they must run while the shot is hidden.
    schedule("schowajStrzal", kBurstSec);
}

void wrogStrzal::schowajStrzal() {
    bursting = false;
    object().setActive(false);
    transform().setPosition(positionToSave);
    if (Animator* a = ani.get()) a->setBool("wybuch", false);
    schedule("wystrzelPonownie", kHiddenSec);
}

void wrogStrzal::wystrzelPonownie() {
    setActive(clip, false);
    object().setActive(true);
}

void wrogStrzal::describe(TypeBuilder<wrogStrzal>& t) {
    t.field("speed", &wrogStrzal::speed)
        .field("target", &wrogStrzal::target)
        .field("clip", &wrogStrzal::clip)
        .operation("schowajStrzal", &wrogStrzal::schowajStrzal)
        .operation("wystrzelPonownie", &wrogStrzal::wystrzelPonownie);
}

}  // namespace deeplight
