/*
 * Ties one object's visibility to the trigger area: any entry switches it on and any exit switches
 * it off, whatever the tag.
 */
#include "dialogue/obiekt_zagadka.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"

namespace deeplight {

void obiekt_zagadka::onTriggerEnter(const Contact&) { setActive(tekst, true); }
void obiekt_zagadka::onTriggerExit(const Contact&) { setActive(tekst, false); }

void obiekt_zagadka::describe(TypeBuilder<obiekt_zagadka>& t) { t.field("tekst", &obiekt_zagadka::tekst); }

}  // namespace deeplight
