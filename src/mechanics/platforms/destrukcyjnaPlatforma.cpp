/*
 * Each touch starts its own crumble(), which plays the effects, waits, hides the surface and
 * schedules its return. With the default 2 s and the 2.5 s return delay, the surface is back about
 * 4.5 s after the touch in an unpaused game.
 */
#include "mechanics/platforms/destrukcyjnaPlatforma.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/Sequence.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

namespace deeplight {

void destrukcyjnaPlatforma::onCollisionEnter(const Contact&) { startSequence(crumble()); }

Sequence destrukcyjnaPlatforma::crumble() {
    if (Animator* a = anim.get()) a->setTrigger("styka");
    if (auto* sound = object().getComponent<AudioSource>()) sound->play();
    // Real time: a crumble once started completes even in a paused game.
    co_await waitReal(czasDestrukcji);
    setActive(platforma, false);
    // The name must match the operation in describe. This delay runs on game time, unlike the wait
    // above.
    schedule("pojawPlatforme", kReturnDelaySec);
}

void destrukcyjnaPlatforma::pojawPlatforme() { setActive(platforma, true); }

void destrukcyjnaPlatforma::describe(TypeBuilder<destrukcyjnaPlatforma>& t) {
    t.required("platforma", &destrukcyjnaPlatforma::platforma)
        .field("czasDestrukcji", &destrukcyjnaPlatforma::czasDestrukcji)
        .field("anim", &destrukcyjnaPlatforma::anim)
        .operation("pojawPlatforme", &destrukcyjnaPlatforma::pojawPlatforme);
}

}  // namespace deeplight
