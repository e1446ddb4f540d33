/*
 * Each entry switches the sound object on and launches captions(), which shows its three captions
 * in turn, 7.5 seconds in all (3 × 2.5).
 */
#include "flow/prolog_1.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"

namespace deeplight {

void prolog_1::onTriggerEnter(const Contact&) {
    setActive(dzwiek, true);
    startSequence(captions());
}

Sequence prolog_1::captions() {
    setActive(lek1, true);
    // Counts real time, so a stopped game clock does not hold the caption on screen.
    co_await waitReal(kCaptionSec);
    setActive(lek1, false);
    setActive(lek2, true);
    co_await waitReal(kCaptionSec);
    setActive(lek2, false);
    setActive(lek3, true);
    co_await waitReal(kCaptionSec);
    setActive(lek3, false);
}

void prolog_1::describe(TypeBuilder<prolog_1>& t) {
    t.field("dzwiek", &prolog_1::dzwiek).field("lek1", &prolog_1::lek1).field("lek2", &prolog_1::lek2).field("lek3", &prolog_1::lek3);
}

}  // namespace deeplight
