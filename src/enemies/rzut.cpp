#include "enemies/rzut.h"
#include "platform/ComponentRegistry.h"

#include "enemies/Homing.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"

namespace deeplight {

void rzut::start() {
    ani = object().getComponent<Animator>();
    positionToSave = transform().position();
    physicsStep();
}

void rzut::physicsStep() {
    // A burst missile flying on would pass through the rock it hit.
    if (!bursting) homeToward(transform(), target.get(), speed, engine().clock().physicsStepSec());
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
