/*
 * Switches one object from trigger contacts filtered by the player tag. Overlaps are not counted:
 * the object's state simply follows the latest tagged enter or exit.
 */
#include "mechanics/climbing/obszarSkakaniaPoScianach.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void obszarSkakaniaPoScianach::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == "Player") setActive(wallTouch, true);
}

void obszarSkakaniaPoScianach::onTriggerExit(const Contact& contact) {
    if (contact.otherTag == "Player") setActive(wallTouch, false);
}

void obszarSkakaniaPoScianach::describe(TypeBuilder<obszarSkakaniaPoScianach>& t) {
    t.field("wallTouch", &obszarSkakaniaPoScianach::wallTouch);
}

}  // namespace deeplight
