/*
 * Sets the marker from the tag of each new collision; there is no exit handler, so parting from a
 * rope leaves it shown.
 */
#include "mechanics/climbing/wallTouch.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void wallTouch::onCollisionEnter(const Contact& contact) { setActive(wallTouchCheck, contact.otherTag == "rope"); }

void wallTouch::describe(TypeBuilder<wallTouch>& t) { t.field("wallTouchCheck", &wallTouch::wallTouchCheck); }

}  // namespace deeplight
