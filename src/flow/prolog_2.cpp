/*
 * Switches one hint on at entry and off at exit; nobody inside is counted, the latest event
 * decides.
 */
#include "flow/prolog_2.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"

namespace deeplight {

void prolog_2::onTriggerEnter(const Contact&) { setActive(text, true); }
void prolog_2::onTriggerExit(const Contact&) { setActive(text, false); }

void prolog_2::describe(TypeBuilder<prolog_2>& t) { t.field("text", &prolog_2::text); }

}  // namespace deeplight
