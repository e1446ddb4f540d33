/*
 * The heroine's touch starts collapse(), and frame() puts the block back while she is dead. Both
 * go through setWhole, so rubble, solid block and collider change together. The flag aktywny links
 * them: until a collapse has cleared it, frame() leaves the block alone.
 */
#include "mechanics/platforms/destrukcyjnyBlok.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/Sequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "player/PlayerController.h"

namespace deeplight {

void destrukcyjnyBlok::onCollisionEnter(const Contact& contact) {
    if (contact.otherTag == "Player") startSequence(collapse());
}

void destrukcyjnyBlok::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == "Player") startSequence(collapse());
}

Sequence destrukcyjnyBlok::collapse() {
    co_await waitReal(czasDestrukcji);
    aktywny = false;
    setWhole(false);
}

void destrukcyjnyBlok::frame() {
    const PlayerController* heroine = PlayerController::instance.get();
    if (heroine && heroine->death && !aktywny) setWhole(true);
}

// The rubble is the opposite of the block: false shows anim, hides platforma and turns off this
// object's own collider, if it has one.
void destrukcyjnyBlok::setWhole(bool whole) {
    setActive(anim, !whole);
    setActive(platforma, whole);
    if (auto* box = object().getComponent<BoxCollider>()) box->setEnabled(whole);
}

void destrukcyjnyBlok::describe(TypeBuilder<destrukcyjnyBlok>& t) {
    t.required("platforma", &destrukcyjnyBlok::platforma)
        .field("czasDestrukcji", &destrukcyjnyBlok::czasDestrukcji)
        .field("anim", &destrukcyjnyBlok::anim)
        .field("aktywny", &destrukcyjnyBlok::aktywny);
}

}  // namespace deeplight
