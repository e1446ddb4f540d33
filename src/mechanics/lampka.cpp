/*
 * Switches swiatelko on when anything enters the trigger; nothing here switches it off.
 */
#include "mechanics/lampka.h"

#include "mechanics/FittingSwitches.h"

namespace deeplight {

void lampka::onTriggerEnter(const Contact&) { setActive(swiatelko, true); }

void lampka::describe(TypeBuilder<lampka>& t) { t.field("swiatelko", &lampka::swiatelko); }

}  // namespace deeplight
