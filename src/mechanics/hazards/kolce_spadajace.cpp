/*
 * Runs the trap as a chain of named steps: an entry springs it, DoSomething frees the spikes and
 * schedules DoSomething2, which ends the shake and hides them. With both delays at 1.5 s, the
 * spikes are gone 3 s after the entry.
 */
#include "mechanics/hazards/kolce_spadajace.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/hazards/SpikeRelease.h"
#include "platform/RefSwitches.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void kolce_spadajace::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    spikes::springTrap(*this, anim2, audioData, kReleaseDelaySec);
}

void kolce_spadajace::DoSomething() {
    spikes::release(kolce1, kGravityScale1);
    spikes::release(kolce2, kGravityScale2);
    schedule("DoSomething2", kGoneDelaySec);
}

void kolce_spadajace::DoSomething2() {
    spikes::setShake(anim2, false);
    setActive(kolce1, false);
    setActive(kolce2, false);
}

// The operation names must match the strings given to schedule: kReleaseStep for the first, the
// literal in DoSomething for the second.
void kolce_spadajace::describe(TypeBuilder<kolce_spadajace>& t) {
    t.required("kolce1", &kolce_spadajace::kolce1)
        .required("kolce2", &kolce_spadajace::kolce2)
        .field("audioData", &kolce_spadajace::audioData)
        .field("anim2", &kolce_spadajace::anim2)
        .operation("DoSomething", &kolce_spadajace::DoSomething)
        .operation("DoSomething2", &kolce_spadajace::DoSomething2);
}

}  // namespace deeplight
