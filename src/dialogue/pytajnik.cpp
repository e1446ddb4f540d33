/*
 * Keeps one object switched on for as long as stay contacts arrive, and switches it off at any
 * exit.
 */
#include "dialogue/pytajnik.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"

namespace deeplight {

void pytajnik::onTriggerStay(const Contact&) {
    // If one of two visitors leaves, the mark goes off until the other's next stay contact.
    if (!isActiveSelf(pytajni)) setActive(pytajni, true);
}

void pytajnik::onTriggerExit(const Contact&) { setActive(pytajni, false); }

void pytajnik::describe(TypeBuilder<pytajnik>& t) { t.field("pytajni", &pytajnik::pytajni); }

}  // namespace deeplight
