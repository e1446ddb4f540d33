/*
 * Runs a sequence on start that activates the chmurkaa object, waits kShowSec in real time and
 * deactivates it again.
 */
#include "dialogue/chmurka1.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"

namespace deeplight {

void chmurka1::start() { startSequence(showBubble()); }

Sequence chmurka1::showBubble() {
    setActive(chmurkaa, true);
    co_await waitReal(kShowSec);
    setActive(chmurkaa, false);
}

void chmurka1::describe(TypeBuilder<chmurka1>& t) { t.field("chmurkaa", &chmurka1::chmurkaa); }

}  // namespace deeplight
