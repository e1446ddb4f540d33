/*
 * Plays one scripted scene as a coroutine, started when something tagged "Player" enters the
 * trigger. Each wait runs on the real clock; between waits it switches objects on, fires the
 * camera animator's triggers and gives the camera a new object to follow.
 */
#include "enemies/lev30_protektor.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Contact.h"
#include "player/kamera.h"

namespace deeplight {

void lev30_protektor::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == "Player") startSequence(encounter());
}

// Without a kamera component to be found through kam2, the camera keeps its present subject and
// the sequence carries on.
void lev30_protektor::cameraFollows(const ObjectRef& what) {
    if (kamera* follow = findComponentOn<kamera>(kam2.get())) follow->follow(what);
}

Sequence lev30_protektor::encounter() {
    co_await waitReal(0.5);
    if (Animator* a = kam.get()) a->setTrigger("smierc");
    // The camera gets prot 0.5 s after the entry, but prot is switched on only at 0.5 + 0.5 + 0.5
    // + 0.3 + 0.3 + 1.0 = 3.1 s.
    cameraFollows(prot);
    setActive(dzwiek1, true);
    setActive(swiatlo1, true);
    co_await waitReal(0.5);
    setActive(swiatlo2, true);
    co_await waitReal(0.5);
    setActive(swiatlo3, true);
    co_await waitReal(0.3);
    setActive(swiatlo4, true);
    co_await waitReal(0.3);
    setActive(swiatlo5, true);
    setActive(dzwiek2, true);
    co_await waitReal(1.0);
    setActive(prot, true);
    setActive(blysk, true);
    co_await waitReal(0.4);
    setActive(blysk, false);
    setActive(dialog, true);
    setActive(boh, true);
    cameraFollows(kam3);
    // kam is looked up again instead of keeping the pointer from before the waits, since the
    // animator may have gone meanwhile.
    if (Animator* a = kam.get()) a->setTrigger("none");
}

void lev30_protektor::describe(TypeBuilder<lev30_protektor>& t) {
    t.field("swiatlo1", &lev30_protektor::swiatlo1)
        .field("swiatlo2", &lev30_protektor::swiatlo2)
        .field("swiatlo3", &lev30_protektor::swiatlo3)
        .field("swiatlo4", &lev30_protektor::swiatlo4)
        .field("swiatlo5", &lev30_protektor::swiatlo5)
        .field("dzwiek1", &lev30_protektor::dzwiek1)
        .field("dzwiek2", &lev30_protektor::dzwiek2)
        .field("prot", &lev30_protektor::prot)
        .field("blysk", &lev30_protektor::blysk)
        .field("dialog", &lev30_protektor::dialog)
        .field("boh", &lev30_protektor::boh)
        .field("kam", &lev30_protektor::kam)
        .field("kam2", &lev30_protektor::kam2)
        .field("kam3", &lev30_protektor::kam3);
}

}  // namespace deeplight
