/*
 * Places a bat straight from the game clock instead of adding up steps, so its path cannot drift.
 * The first contact starts a short death sequence, during which the physics steps go on moving it.
 */
#include "enemies/wrogNietoperz.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"

namespace deeplight {

// With 3 s for one length, t = 5.25 gives 1.75, folded back to 0.25 and eased to 0.0625 * 2.5,
// about 0.156. A length of zero or less keeps the bat at its start.
float wrogNietoperz::glideFraction(double t, float secondsForOneLength) {
    if (secondsForOneLength <= 0.0f) return 0.0f;
    // Triangle wave: 0 at t = 0, 1 at one length, 0 again at two.
    double p = std::fmod(t / secondsForOneLength, 2.0);
    // fmod keeps the sign of its first argument, so a negative time is shifted into 0 to 2.
    if (p < 0.0) p += 2.0;
    if (p > 1.0) p = 2.0 - p;
    const float eased = float(p * p * (3.0 - 2.0 * p));
    return std::clamp(eased, 0.0f, 1.0f);
}

void wrogNietoperz::start() {
    frometh = transform().position();
    if (const SceneObject* end = farEnd.get()) untoeth = end->transform().position();
    if (!anim) anim = object().getComponent<Animator>();
}

void wrogNietoperz::physicsStep() {
    const float f = glideFraction(engine().clock().time(), secondsForOneLength);
    transform().setPosition(frometh + (untoeth - frometh) * f);
}

void wrogNietoperz::onTriggerEnter(const Contact&) {
    // Later contacts must not start a second death sequence.
    if (dying_) return;
    dying_ = true;
    if (Animator* a = anim.get()) a->setTrigger("destroy");
    startSequence(die());
}

Sequence wrogNietoperz::die() {
    co_await waitGame(kDyingSec);
    object().setActive(false);
    scene().removeComponent(*this);
}

void wrogNietoperz::describe(TypeBuilder<wrogNietoperz>& t) {
    t.field("farEnd", &wrogNietoperz::farEnd)
        .field("secondsForOneLength", &wrogNietoperz::secondsForOneLength)
        .field("anim", &wrogNietoperz::anim);
}

}  // namespace deeplight
