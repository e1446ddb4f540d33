/*
 * Turns its light on for a contact of any tag; with no exit handler, nothing here turns it off.
 */
#include "mechanics/fittings/lampka.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/fittings/FittingSwitches.h"

namespace deeplight {

void lampka::onTriggerEnter(const Contact&) { setActive(swiatelko, true); }

void lampka::describe(TypeBuilder<lampka>& t) { t.field("swiatelko", &lampka::swiatelko); }

}  // namespace deeplight
