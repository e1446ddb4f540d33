/*
 * Checks the card indicator when the heroine bumps the door, then either shows the caption or
 * triggers the animation and starts a timed sequence that removes card and door. The indicator is
 * also the record that the card is held, so hiding it spends the card.
 */
#include "mechanics/fittings/drzwi.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/fittings/FittingSwitches.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Contact.h"

namespace deeplight {

using fittings::isShown;

void drzwi::onCollisionEnter(const Contact& contact) {
    if (contact.otherTag != kOpenerTag) return;
    if (!isShown(kartaNiebieska)) {
        setActive(kartaNiebieskaBrak, true);
        return;
    }
    if (Animator* a = anim.get()) a->setTrigger(kOpenTrigger);
    startSequence(opening());
}

void drzwi::onCollisionExit(const Contact&) { setActive(kartaNiebieskaBrak, false); }

Sequence drzwi::opening() {
    // Waiting in real time keeps this delay independent of slowed or paused game time.
    co_await waitReal(kOpeningSec);
    // The card first: switching our own object off ends this sequence's owner.
    setActive(kartaNiebieska, false);
    object().setActive(false);
}

void drzwi::describe(TypeBuilder<drzwi>& t) {
    t.field("anim", &drzwi::anim)
        .field("kartaNiebieska", &drzwi::kartaNiebieska)
        .field("kartaNiebieskaBrak", &drzwi::kartaNiebieskaBrak);
}

}  // namespace deeplight
