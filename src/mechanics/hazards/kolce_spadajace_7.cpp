/*
 * Springs through the shared helpers, frees its seven spikes in one loop, then switches off its
 * own object. With delays of 1.5 s and 2.1 s, that is 3.6 s after the entry.
 */
#include "mechanics/hazards/kolce_spadajace_7.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/hazards/SpikeRelease.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Contact.h"

namespace deeplight {

// The order must follow kGravityScales, which is read by the same index. The pointers refer to
// members, so they last only as long as this component.
std::array<const ObjectRef*, 7> kolce_spadajace_7::spikes() const {
    return {&kolce1, &kolce2, &kolce3, &kolce4, &kolce5, &kolce6, &kolce7};
}

void kolce_spadajace_7::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    spikes::springTrap(*this, kamera, audioData, kReleaseDelaySec);
}

void kolce_spadajace_7::DoSomething() {
    const auto all = spikes();
    // Index 0 gives kolce1 a scale of 0.3, index 1 gives kolce2 0.2. Before :: the name spikes
    // means the namespace, not the method called above.
    for (std::size_t i = 0; i < all.size(); ++i) spikes::release(*all[i], kGravityScales[i]);
    schedule("DoSomething2", kGoneDelaySec);
}

void kolce_spadajace_7::DoSomething2() {
    spikes::setShake(kamera, false);
    object().setActive(false);
}

void kolce_spadajace_7::describe(TypeBuilder<kolce_spadajace_7>& t) {
    using K = kolce_spadajace_7;
    t.required("kolce1", &K::kolce1)
        .required("kolce2", &K::kolce2)
        .required("kolce3", &K::kolce3)
        .required("kolce4", &K::kolce4)
        .required("kolce5", &K::kolce5)
        .required("kolce6", &K::kolce6)
        .required("kolce7", &K::kolce7)
        .field("audioData", &K::audioData)
        .field("kamera", &K::kamera)
        .operation("DoSomething", &K::DoSomething)
        .operation("DoSomething2", &K::DoSomething2);
}

}  // namespace deeplight
