/*
 * Starts a real-time wait when something tagged kRevealerTag enters the trigger, then switches off
 * the object that carries this component.
 */
#include "mechanics/fittings/ukrytePomieszczenie.h"
#include "platform/ComponentRegistry.h"

#include "platform/physics/Contact.h"

namespace deeplight {

void ukrytePomieszczenie::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == kRevealerTag) startSequence(reveal());
}

Sequence ukrytePomieszczenie::reveal() {
    co_await waitReal(kRevealSec);
    object().setActive(false);
}

void ukrytePomieszczenie::describe(TypeBuilder<ukrytePomieszczenie>&) {}

}  // namespace deeplight
