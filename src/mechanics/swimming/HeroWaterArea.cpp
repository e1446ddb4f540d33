/*
 * Trigger entry sets a HeroController's water flag and swaps her body's gravity scale, and trigger
 * exit undoes both.
 */
#include "mechanics/swimming/HeroWaterArea.h"
#include "platform/ComponentRegistry.h"

#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "player/HeroController.h"

namespace deeplight {

namespace {
HeroController* heroOf(const Contact& contact) {
    // A collider without a body gives null, so callers can use otherBody once a hero is found.
    return contact.otherBody ? contact.otherBody->object().getComponent<HeroController>() : nullptr;
}
}  // namespace

void HeroWaterArea::onTriggerEnter(const Contact& contact) {
    HeroController* hero = heroOf(contact);
    if (!hero) return;
    hero->water = true;
    // Saved before the next call overwrites it, so that exit can give it back.
    landGravityScale_ = contact.otherBody->gravityScale();
    contact.otherBody->setGravityScale(gravityScale);
}

void HeroWaterArea::onTriggerExit(const Contact& contact) {
    HeroController* hero = heroOf(contact);
    if (!hero) return;
    hero->water = false;
    contact.otherBody->setGravityScale(landGravityScale_);
}

void HeroWaterArea::describe(TypeBuilder<HeroWaterArea>& t) { t.field("gravityScale", &HeroWaterArea::gravityScale); }

}  // namespace deeplight
