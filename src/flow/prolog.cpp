/*
 * Runs two independent real-time sequences: one hides the opening caption, the other plays the
 * quake after a collider enters the trigger.
 */
#include "flow/prolog.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/animation/Animator.h"

namespace deeplight {

void prolog::start() { startSequence(hideCaption()); }

Sequence prolog::hideCaption() {
    co_await waitReal(kCaptionSec);
    setActive(text, false);
}

void prolog::onTriggerEnter(const Contact&) {
    // The door's own active flag is the once-only guard. It is set before quake() starts, so a
    // second contact during the shaking returns here.
    if (isActiveSelf(drzwi)) return;
    setActive(drzwi, true);
    setActive(text2, true);
    startSequence(quake());
}

Sequence prolog::quake() {
    if (Animator* camera = animacjaKamera.get()) camera->setBool("shake", true);
    co_await waitReal(kQuakeSec);
    // Looked up again because the camera may have been removed during the wait, which would leave
    // the earlier pointer dangling.
    if (Animator* camera = animacjaKamera.get()) camera->setBool("shake", false);
    // The door's own animation stops where it is: it has come down.
    if (SceneObject* door = drzwi.get()) {
        if (auto* doorAnimation = door->getComponent<Animator>()) doorAnimation->setEnabled(false);
    }
    setActive(swiatlo, false);
    setActive(swiatlo2, true);
    setActive(text2, false);
    setActive(deszcz, false);
}

void prolog::describe(TypeBuilder<prolog>& t) {
    t.field("drzwi", &prolog::drzwi)
        .field("swiatlo", &prolog::swiatlo)
        .field("swiatlo2", &prolog::swiatlo2)
        .field("animacjaKamera", &prolog::animacjaKamera)
        .field("text", &prolog::text)
        .field("text2", &prolog::text2)
        .field("deszcz", &prolog::deszcz);
}

}  // namespace deeplight
