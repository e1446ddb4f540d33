/*
 * Activates a checkpoint in two stages. The player's touch sets isCheckpointActivated at once,
 * which the kill zone reads through the static instance to choose between revival and reload. The
 * scheduled DoSomething() follows later, clearing the animator flags that the touch raised and
 * swapping in the lit look.
 */
#include "player/checkpoint.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/PreferenceCounter.h"
#include "platform/PreferenceStore.h"
#include "player/PlayerPrefs.h"

namespace deeplight {

Ref<checkpoint> checkpoint::instance;

void checkpoint::start() { instance = this; }

void checkpoint::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    if (!isCheckpointActivated) {
        if (Animator* cam = kamerka.get()) cam->setBool("shake", true);
        if (Animator* a = checkpoint_animacja.get()) a->setBool("animacja", true);
        isCheckpointActivated = true;
        // A second guard beside isCheckpointActivated: if that public flag is cleared and she
        // touches again, the animations replay but the statistic is not counted twice.
        if (!funkcja) {
            funkcja = true;
            bakterie_licz = incrementCounter(engine().prefs(), kCheckpointsKey);
        }
    }
    // Every touch runs the completion again; on a lit checkpoint it only
    // stops the camera's shaking.
    schedule("DoSomething", kLightDelaySec);
}

void checkpoint::DoSomething() {
    if (SceneObject* light = checkpointSwiatlo.get()) light->setActive(true);
    if (Animator* a = checkpoint_animacja.get()) a->setBool("animacja", false);
    // The sprite changes on the crystal object itself, so a crystal without a SpriteRenderer keeps
    // its look while the rest of the activation goes on.
    if (SceneObject* crystal = krysztal.get()) {
        if (SpriteRenderer* sr = crystal->getComponent<SpriteRenderer>()) sr->sprite = krysztalAktywny;
    }
    if (Animator* cam = kamerka.get()) cam->setBool("shake", false);
}

void checkpoint::describe(TypeBuilder<checkpoint>& t) {
    t.field("kamerka", &checkpoint::kamerka)
        .field("checkpoint_animacja", &checkpoint::checkpoint_animacja)
        .field("checkpointSwiatlo", &checkpoint::checkpointSwiatlo)
        .field("krysztal", &checkpoint::krysztal)
        .field("krysztalAktywny", &checkpoint::krysztalAktywny)
        .operation("DoSomething", &checkpoint::DoSomething);
}

}  // namespace deeplight
