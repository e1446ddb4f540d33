/*
 * Wears down a strength value by trigger contacts and plays out the death once it is used up.
 * Contacts only subtract and flash the hit animation; the frame step notices zero or less and
 * calls showDeath. That call repeats each frame until the object is gone, so its steps can be
 * applied again without harm, and a flag guards the removal.
 */
#include "enemies/enemy_sila.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight {

void enemy_sila::start() {
    if (SceneObject* e = enemy.get()) animka = e->getComponent<Animator>();
}

void enemy_sila::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "drabina") return;
    sila -= kHitStrength;
    if (Animator* a = animka.get()) a->setBool("hit", true);
    startSequence(flashHit());
}

Sequence enemy_sila::flashHit() {
    // Waits in real time, so a paused game does not hold the flash. The animator is fetched again
    // afterwards, since it may be gone by then.
    co_await waitReal(kHitFlashSec);
    if (Animator* a = animka.get()) a->setBool("hit", false);
}

void enemy_sila::frame() {
    if (sila <= 0.0f) showDeath();
}

void enemy_sila::showDeath() {
    if (CircleCollider* c = object().getComponent<CircleCollider>()) c->setEnabled(false);
    if (Animator* a = animka.get()) a->setBool("die", true);
    if (SpriteRenderer* sr = object().getComponent<SpriteRenderer>()) sr->sprite = dead;
    setActive(partikle, true);
    // Asks for the removal once, though showDeath runs every frame. What goes is the object in
    // enemy, after a delay that leaves the death visible.
    if (!removalScheduled_) {
        removalScheduled_ = true;
        if (SceneObject* e = enemy.get()) scene().remove(*e, kRemoveAfterSec);
    }
}

void enemy_sila::describe(TypeBuilder<enemy_sila>& t) {
    t.field("sila", &enemy_sila::sila)
        .field("enemy", &enemy_sila::enemy)
        .field("animka", &enemy_sila::animka)
        .field("dead", &enemy_sila::dead)
        .field("partikle", &enemy_sila::partikle);
}

}  // namespace deeplight
