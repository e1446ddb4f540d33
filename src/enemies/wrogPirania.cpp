/*
 * Moves a piranha toward its target in the x-y plane at a steady speed, and ends it through a
 * short sequence once the right object touches it. Movement and death share no state, so it swims
 * on until it is hidden.
 */
#include "enemies/wrogPirania.h"
#include "platform/ComponentRegistry.h"

#include <cmath>

#include "enemies/EnemyParts.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void wrogPirania::start() {
    // With itself as target the gap is zero, so it stays where it is in x and y.
    if (!target) target = &object();
}

void wrogPirania::physicsStep() {
    const SceneObject* t = target.get();
    if (!t) return;
    const Vec3 p = transform().position();
    const Vec3 to = t->transform().position();
    const Vec2 gap{to.x - p.x, to.y - p.y};
    const float length = std::hypot(gap.x, gap.y);
    const float reach = speed * engine().clock().deltaTime();
    // Landing on the target when it is within reach prevents overshoot and, for speeds of zero or
    // more, division by a zero length. With gap (3, 4) and reach 0.02, the step is (0.012, 0.016).
    const Vec2 next = length <= reach ? Vec2{to.x, to.y} : Vec2{p.x, p.y} + gap * (reach / length);
    transform().setPosition({next.x, next.y, 0.0f});
    if (length <= kFacingDistance) {
        Vec3 s = transform().localScale();
        s.x = (next.x < to.x ? -1.0f : 1.0f) * std::abs(s.x);
        transform().setLocalScale(s);
    }
}

void wrogPirania::onTriggerEnter(const Contact& contact) {
    if (contact.otherName != "BOHATERKA" || !contact.other) return;
    setDeclaredBool(*contact.other, "HeroController", "water", false);
    if (Animator* a = anim2.get()) a->setTrigger("die");
    startSequence(die());
}

Sequence wrogPirania::die() {
    co_await waitGame(kDyingSec);
    object().setActive(false);
    scene().removeComponent(*this);
}

void wrogPirania::describe(TypeBuilder<wrogPirania>& t) {
    t.field("anim2", &wrogPirania::anim2).field("target", &wrogPirania::target).field("speed", &wrogPirania::speed);
}

}  // namespace deeplight
