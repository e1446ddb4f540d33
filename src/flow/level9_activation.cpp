/*
 * Activates the drone by the entering collider's tag; nothing here switches it off again, so later
 * entries ask for the same state.
 */
#include "flow/level9_activation.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void level9_activation::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == "Player") setActive(dronik, true);
}

void level9_activation::describe(TypeBuilder<level9_activation>& t) { t.field("dronik", &level9_activation::dronik); }

}  // namespace deeplight
