/*
 * Takes a letter from scene start to removal. start() reads the stored flag and hides a letter
 * found before; a contact counts the find, has the letter recorded and sets rusz, which lets
 * frame() lift the object until the delayed removal takes it.
 */
#include "flow/literka.h"
#include "platform/ComponentRegistry.h"

#include "flow/LetterKeys.h"
#include "flow/SavedProgress.h"
#include "platform/PreferenceKeys.h"
#include "platform/RefSwitches.h"
#include "flow/zarzadca.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"

namespace deeplight {

void literka::start() {
    // A number outside 1 … 21 has no flag: the scene's value stands.
    if (const char* key = letterKey(ktoraLiterka)) czyjestbateria = engine().prefs().getInt(key);
    // Only exactly 1 hides the letter; a stored 0 leaves it to be found.
    if (czyjestbateria == 1) object().setActive(false);
    animBatZebrana2 = object().getComponent<Animator>();
}

void literka::onTriggerEnter(const Contact&) {
    bakterie_licz = incrementCounter(engine().prefs(), prefkeys::kArtefacts);
    // The letter stays in the scene for 1.3 s after pickup, so its box goes off now to keep
    // another entry from counting it twice.
    if (auto* box = object().getComponent<BoxCollider>()) box->setEnabled(false);
    if (Animator* a = animBatZebrana2.get()) a->setTrigger(kTakenTrigger);
    rusz = true;
    // Without a manager the find is still kept: a letter is never lost.
    if (zarzadca* manager = zarzadca::instance.get()) manager->dodajLiterke(ktoraLiterka);
    else zarzadca::storeLetter(engine().prefs(), ktoraLiterka);
    // Removal is delayed so the rise can be seen: 0.5 units a second over 1.3 s lifts the letter
    // about 0.65 units.
    scene().remove(object(), kRemovedAfterSec);
}

void literka::frame() {
    if (!rusz) return;
    Transform& t = transform();
    // Scaling by the frame's game time keeps the speed the same at any frame rate.
    t.setPosition(t.position() + t.up() * (kRiseSpeed * engine().clock().deltaTime()));
    setActive(dzwiekLiterki, true);
}

void literka::describe(TypeBuilder<literka>& t) {
    t.field("animBatZebrana2", &literka::animBatZebrana2)
        .field("rusz", &literka::rusz)
        .field("ktoraLiterka", &literka::ktoraLiterka)
        .field("dzwiekLiterki", &literka::dzwiekLiterki)
        .field("czyjestbateria", &literka::czyjestbateria)
        .field("bakterie_licz", &literka::bakterie_licz);
}

}  // namespace deeplight
