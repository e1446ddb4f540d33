#include "flow/bateryjka.h"
#include "platform/ComponentRegistry.h"

#include "flow/SavedProgress.h"
#include "platform/PreferenceKeys.h"
#include "platform/RefSwitches.h"
#include "flow/zarzadca.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void bateryjka::start() { animBatZebrana = object().getComponent<Animator>(); }

void bateryjka::onTriggerEnter(const Contact& contact) {
    if (contact.otherName != kTakerName) return;
    bakterie_licz = incrementCounter(engine().prefs(), prefkeys::kBatteries);
    // Its trigger goes off at once, so the battery cannot be taken twice.
    if (auto* box = object().getComponent<BoxCollider>()) box->setEnabled(false);
    if (Animator* a = animBatZebrana.get()) a->setTrigger(kTakenTrigger);
    // Without a manager (a scene that is no level) the pickup still counts
    // for good and vanishes; there is just no display to light.
    if (zarzadca* manager = zarzadca::instance.get()) manager->dodajBaterie();
    if (SceneObject* picture = bat.get()) scene().remove(*picture, kPictureGoneSec);
    setActive(dzwiekBat, true);
}

void bateryjka::describe(TypeBuilder<bateryjka>& t) {
    t.field("bat", &bateryjka::bat)
        .field("dzwiekBat", &bateryjka::dzwiekBat)
        .field("animBatZebrana", &bateryjka::animBatZebrana)
        .field("bakterie_licz", &bateryjka::bakterie_licz);
}

}  // namespace deeplight
