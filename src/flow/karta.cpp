/*
 * Swaps the card for its indicator on contact; the Contact is ignored, so no name or tag is
 * checked.
 */
#include "flow/karta.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"

namespace deeplight {

void karta::onTriggerEnter(const Contact&) {
    object().setActive(false);
    setActive(kartaNiebieska, true);
}

void karta::describe(TypeBuilder<karta>& t) { t.field("kartaNiebieska", &karta::kartaNiebieska); }

}  // namespace deeplight
