/*
 * Filters trigger contacts by the "Player" tag, so other objects passing through leave no log
 * line.
 */
#include "player/teststop.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void teststop::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == "Player") engine().log().write("gracz");
}

}  // namespace deeplight
