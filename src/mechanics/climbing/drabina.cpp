#include "mechanics/climbing/drabina.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight {

namespace {
bool upHeld(const Input& in) { return in.getKey(KeyCode::UpArrow) || in.getKey(KeyCode::W); }
bool downHeld(const Input& in) { return in.getKey(KeyCode::DownArrow) || in.getKey(KeyCode::S); }
}  // namespace

void drabina::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    setActive(swiatelka, true);
    setActive(swiatelka2, false);
}

void drabina::onTriggerStay(const Contact& contact) {
    setActive(swiatelka2, false);
    PhysicsBody* body = contact.otherBody;
    const bool heroine = contact.otherTag == "Player";
    const Input& in = engine().input();
    Animator* pose = heroine ? climberAnimator(contact) : nullptr;
    // Up is tested first, so Up and Down together climb up.
    if (heroine && upHeld(in)) {
        if (pose) pose->setTrigger("wspinanie");
        if (body) body->setVelocity({0.0f, speed * kClimbFactor});
    } else if (heroine && downHeld(in)) {
        if (body) body->setVelocity({0.0f, -speed * kClimbFactor});
        if (pose) pose->setTrigger("wspinanie");
    } else {
        // Holding on, or anything else that stands in the area: the pose is
        // hers alone, so a crate left in a ladder does not pose her.
        if (pose) pose->setTrigger("wspinanieStay");
        if (body) body->setVelocity({0.0f, 0.0f});
    }
}

void drabina::onTriggerExit(const Contact& contact) {
    setActive(swiatelka, false);
    setActive(swiatelka2, true);
    // A pose trigger left over from her last step here would hold her in
    // the climbing pose off the ladder.
    if (contact.otherTag != "Player") return;
    if (Animator* pose = climberAnimator(contact)) {
        pose->resetTrigger("wspinanie");
        pose->resetTrigger("wspinanieStay");
    }
}

Animator* drabina::climberAnimator(const Contact& contact) const {
    if (Animator* a = anim.get()) return a;
    // A ladder made at run time (a rope's links) cannot be wired to her.
    if (contact.otherBody) return contact.otherBody->object().getComponent<Animator>();
    return contact.other ? contact.other->getComponent<Animator>() : nullptr;
}

void drabina::describe(TypeBuilder<drabina>& t) {
    t.field("speed", &drabina::speed)
        .field("anim", &drabina::anim)
        .field("swiatelka", &drabina::swiatelka)
        .field("swiatelka2", &drabina::swiatelka2);
}

}  // namespace deeplight
