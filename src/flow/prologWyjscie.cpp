#include "flow/prologWyjscie.h"
#include "platform/ComponentRegistry.h"

#include "flow/LevelRunTracker.h"
#include "platform/PreferenceKeys.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void prologWyjscie::start() {
    setComponentEnabled(animlewa, false);
    setComponentEnabled(animprawa, false);
}

void prologWyjscie::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    if (SceneObject* heroine = bohaterkaSkrypt.get()) {
        const Vec3 at = transform().position();
        heroine->transform().setPosition2D({at.x, at.y});
    }
    if (Animator* a = anim.get()) a->setTrigger("koniec");
    // The prologue's time stops here; its records become durable with the next flush.
    if (LevelRunTracker* run = LevelRunTracker::instance.get()) run->finish();
    startSequence(closing());
    setActive(black, true);
}

Sequence prologWyjscie::closing() {
    co_await waitReal(kPanelsDelaySec);
    setComponentEnabled(animlewa, true);
    setComponentEnabled(animprawa, true);
    // Not flushed: the value is in force at once (the loading scene reads it)
    // and becomes durable with the next flush or the orderly end.
    engine().prefs().setInt(prefkeys::kLevel, kFirstLevel);
    co_await waitReal(kLeaveDelaySec);
    engine().scenes().load(nowyLevel);
}

void prologWyjscie::describe(TypeBuilder<prologWyjscie>& t) {
    t.field("nowyLevel", &prologWyjscie::nowyLevel)
        .field("animlewa", &prologWyjscie::animlewa)
        .field("animprawa", &prologWyjscie::animprawa)
        .field("bohaterkaSkrypt", &prologWyjscie::bohaterkaSkrypt)
        .field("anim", &prologWyjscie::anim)
        .field("anim2", &prologWyjscie::anim2)
        .field("black", &prologWyjscie::black)
        .field("Check_It", &prologWyjscie::Check_It);
}

}  // namespace deeplight
