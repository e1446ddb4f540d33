/*
 * Chooses on each player entry between opening and a caption, reading the battery state from the
 * display icons instead of keeping a count. No opened flag is stored: every entry checks the icons
 * again. Leaving hides the captions but does not touch the lights, the picture or the door.
 */
#include "mechanics/fittings/DoorLock.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/fittings/FittingSwitches.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight {

using fittings::isShown;

// An icon under a hidden parent counts as unlit and so does an empty reference, so all three must
// be wired for this to be true.
bool DoorLock::allBatteriesShown() const { return isShown(bater1) && isShown(bater2) && isShown(bater3); }

void DoorLock::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != kOpenerTag) return;
    if (!allBatteriesShown()) {
        setActive(nieMaBateriiTekst, true);
        return;
    }
    open();
}

void DoorLock::open() {
    setActive(przyciskSwiatlo, true);
    setActive(przyciskSwiatloCzerwone, false);
    setActive(napisExit, true);
    // The door is asked by operation name, so this class need not know its type.
    if (SceneObject* exit = door.get()) exit->ask(kOpenOperation);
    if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->sprite = unlocked;
}

void DoorLock::onTriggerExit(const Contact&) {
    // Whatever leaves, not only the heroine: a crate pushed out hides them too.
    setActive(napisExit, false);
    setActive(nieMaBateriiTekst, false);
}

void DoorLock::describe(TypeBuilder<DoorLock>& t) {
    t.field("door", &DoorLock::door)
        .field("napisExit", &DoorLock::napisExit)
        .field("unlocked", &DoorLock::unlocked)
        .field("bater1", &DoorLock::bater1)
        .field("bater2", &DoorLock::bater2)
        .field("bater3", &DoorLock::bater3)
        .field("nieMaBateriiTekst", &DoorLock::nieMaBateriiTekst)
        .field("przyciskSwiatlo", &DoorLock::przyciskSwiatlo)
        .field("przyciskSwiatloCzerwone", &DoorLock::przyciskSwiatloCzerwone);
}

}  // namespace deeplight
