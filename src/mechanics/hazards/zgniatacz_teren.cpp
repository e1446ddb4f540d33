/*
 * Turns the area's trigger events into the crusher object's active state. It keeps no count of
 * what is inside, so the latest exit or tagged entry decides.
 */
#include "mechanics/hazards/zgniatacz_teren.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void zgniatacz_teren::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == "Player") setActive(zgniatacz, true);
}

void zgniatacz_teren::onTriggerExit(const Contact&) { setActive(zgniatacz, false); }

void zgniatacz_teren::describe(TypeBuilder<zgniatacz_teren>& t) {
    t.required("zgniatacz", &zgniatacz_teren::zgniatacz);
}

}  // namespace deeplight
