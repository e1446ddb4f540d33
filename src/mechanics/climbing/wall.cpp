/*
 * Turns collision events into one cling state, which setCling writes to the body, the animator and
 * the controller together, skipping whichever is absent. The arrow keys are sampled only as a
 * contact begins, so pressing or releasing one during a contact changes nothing until the next
 * collision event.
 */
#include "mechanics/climbing/wall.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "player/HeroController.h"

namespace deeplight {

void wall::start() {
    if (SceneObject* her = bohaterka.get()) {
        rBody = her->getComponent<PhysicsBody>();
        hero_animation = her->getComponent<Animator>();
    }
}

void wall::onCollisionEnter(const Contact& contact) {
    const Input& in = engine().input();
    const bool pushing = in.getKey(KeyCode::LeftArrow) || in.getKey(KeyCode::RightArrow);
    setCling(contact.otherTag == "ground" && pushing);
}

void wall::onCollisionExit(const Contact&) { setCling(false); }

void wall::setCling(bool on) {
    // Letting go writes 1.0, not a remembered value, so a gravity scale set elsewhere is
    // overwritten.
    if (PhysicsBody* body = rBody.get()) body->setGravityScale(on ? kClingGravityScale : 1.0f);
    if (Animator* a = hero_animation.get()) a->setBool("wall", on);
    SceneObject* her = bohaterka.get();
    HeroController* hero = her ? her->getComponent<HeroController>() : nullptr;
    if (!hero) return;
    hero->wall = on;
    hero->jumpForce = on ? kClingJumpForce : kJumpForce;
}

void wall::describe(TypeBuilder<wall>& t) { t.field("bohaterka", &wall::bohaterka); }

}  // namespace deeplight
