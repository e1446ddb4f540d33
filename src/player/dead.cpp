/*
 * Handles a death in two halves. A trigger or solid contact leads to kill(), which takes control
 * from the heroine, stops her body, starts the death animations and schedules DoSomething(). That
 * second half reads the current checkpoint and either reverses the freeze or reloads the scene. A
 * change to what kill() switches off usually needs its counterpart in DoSomething().
 */
#include "player/dead.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "player/HeroController.h"
#include "player/checkpoint.h"

namespace deeplight {

Ref<dead> dead::instance;

void dead::start() { instance = this; }

void dead::onTriggerEnter(const Contact& contact) {
    if (contact.otherName == "BOHATERKA") kill(false);
}

void dead::onCollisionEnter(const Contact& contact) {
    // Tests the tag of the object that carries the body, so a collider on one of her child objects
    // counts too. A contact without a body is ignored.
    if (contact.otherBody && contact.otherBody->object().compareTag("Player")) kill(true);
}

void dead::kill(bool solidTouch) {
    // Control is taken twice, by canMove on the shared instance and by disabling the controller on
    // the linked object. DoSomething() gives both back.
    if (HeroController* hero = HeroController::instance.get()) hero->canMove = false;
    setActive(tlo, true);
    if (Animator* cam = anim2.get()) cam->setTrigger("smierc");
    if (SceneObject* her = bohaterkaSkrypt.get()) {
        if (auto* controller = her->getComponent<HeroController>()) controller->setEnabled(false);
        if (auto* body = her->getComponent<PhysicsBody>()) {
            body->setBodyType(BodyType::Dynamic);
            body->setVelocity({0.0f, 0.0f});
        }
    }
    if (Animator* a = anim.get()) a->setTrigger("die");
    // A trigger touch leaves the water's box alone. After a solid touch DoSomething() does not
    // switch it on again.
    if (solidTouch) {
        if (SceneObject* w = waterr.get()) {
            if (auto* box = w->getComponent<BoxCollider>()) box->setEnabled(false);
        }
    }
    setActive(odliczanieSkrypt, false);
    schedule("DoSomething", kReviveDelaySec);
}

void dead::DoSomething() {
    setActive(tlo, false);
    const checkpoint* reached = checkpoint::instance.get();
    // No checkpoint and an untouched one both end in a reload. The return skips the revival steps,
    // which would act on the scene being replaced.
    if (!reached || !reached->isCheckpointActivated) {
        engine().scenes().reload();
        return;
    }
    // She revives where she fell.
    if (HeroController* hero = HeroController::instance.get()) hero->canMove = true;
    if (SceneObject* her = bohaterkaSkrypt.get()) {
        if (auto* controller = her->getComponent<HeroController>()) controller->setEnabled(true);
        if (auto* body = her->getComponent<PhysicsBody>()) body->setVelocity(kReviveVelocity);
    }
    if (Animator* a = anim.get()) a->setTrigger("idle");
    setActive(odliczanieSkrypt, true);
}

void dead::describe(TypeBuilder<dead>& t) {
    t.field("tlo", &dead::tlo)
        .field("anim", &dead::anim)
        .field("anim2", &dead::anim2)
        .field("bohaterkaSkrypt", &dead::bohaterkaSkrypt)
        .field("odliczanieSkrypt", &dead::odliczanieSkrypt)
        .field("waterr", &dead::waterr)
        .operation("DoSomething", &dead::DoSomething);
}

}  // namespace deeplight
