#include "flow/LevelComplete.h"
#include "platform/ComponentRegistry.h"

#include <string>

#include "platform/PreferenceKeys.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"
#include "flow/LevelRunTracker.h"

namespace deeplight {

namespace {
/// Runs an operation on every component of the object that declares it, even
/// while the object is switched off (asking by name would skip it then).
void runOperation(SceneObject& object, std::string_view operation) {
    for (const auto& component : object.components()) {
        const ComponentType* type = component->type();
        if (const OperationInfo* op = type ? type->findOperation(operation) : nullptr) op->invoke(*component, {});
    }
}
}  // namespace

void LevelComplete::start() {
    setComponentEnabled(animlewa, false);
    setComponentEnabled(animprawa, false);
}

void LevelComplete::onTriggerEnter(const Contact&) {
    freezeHeroine();
    setActive(odliczanieSkrypt, false);
    if (Animator* a = anim3.get()) a->setTrigger("koniec_levelu");
    // The level's time stops at the exit; its records go out with the next level's flush.
    if (LevelRunTracker* run = LevelRunTracker::instance.get()) run->finish();
    storeNextLevel();
    startSequence(closing());
}

void LevelComplete::freezeHeroine() {
    SceneObject* heroine = bohaterkaSkrypt.get();
    if (!heroine) return;
    if (const SceneObject* exitPoint = wyjscie.get()) {
        // Her own depth is kept so that she stays drawn where she was.
        const Vec3 at = exitPoint->transform().position();
        heroine->transform().setPosition2D({at.x, at.y});
    }
    if (auto* controller = heroine->getComponent<PlayerController>()) {
        controller->canMove = false;
        controller->movementSpeed = 0.0f;
        controller->isWalking = false;
    }
    if (auto* body = heroine->getComponent<PhysicsBody>()) {
        body->setBodyType(BodyType::Kinematic);
        body->setVelocity({0.0f, 0.0f});
    }
    // Her collider goes off, so she cannot run the exit a second time.
    if (auto* collider = heroine->getComponent<BoxCollider>()) collider->setEnabled(false);
}

void LevelComplete::storeNextLevel() {
    PreferenceStore& prefs = engine().prefs();
    prefs.setInt(prefkeys::kLevel, nowyLevel);
    prefs.setInt(prefkeys::kLastExitLevel, nowyLevel);
    prefs.flush();
    if (funkcja) return;
    bakterie_licz = prefs.getInt(prefkeys::kLastExitLevel);
    engine().log().write(std::to_string(bakterie_licz));
    funkcja = true;
}

void LevelComplete::showEndTime() {
    // The countdown object is switched off by now; its end-of-level display
    // is run on it directly. A level without a countdown shows nothing here.
    if (SceneObject* countdown = odliczanieSkrypt.get()) runOperation(*countdown, "PokazCzas");
}

Sequence LevelComplete::closing() {
    setComponentEnabled(animlewa, true);
    setComponentEnabled(animprawa, true);
    co_await waitReal(kPanelsSec);
    setComponentEnabled(animlewa, false);
    setComponentEnabled(animprawa, false);
    showEndTime();
    setActive(timeInDarkness, true);
    if (LevelRunTracker* run = LevelRunTracker::instance.get()) run->showResult();
    co_await waitReal(kPromptDelaySec);
    setActive(pressSpace, true);
}

void LevelComplete::NastepnyLevel() { engine().scenes().load("preloader_uniwersal"); }

void LevelComplete::describe(TypeBuilder<LevelComplete>& t) {
    t.field("anim3", &LevelComplete::anim3)
        .field("nowyLevel", &LevelComplete::nowyLevel)
        .field("bohaterkaSkrypt", &LevelComplete::bohaterkaSkrypt)
        .field("odliczanieSkrypt", &LevelComplete::odliczanieSkrypt)
        .field("wyjscie", &LevelComplete::wyjscie)
        .field("lewa", &LevelComplete::lewa)
        .field("prawa", &LevelComplete::prawa)
        .field("animlewa", &LevelComplete::animlewa)
        .field("animprawa", &LevelComplete::animprawa)
        .field("timeInDarkness", &LevelComplete::timeInDarkness)
        .field("pressSpace", &LevelComplete::pressSpace)
        .field("odlicz", &LevelComplete::odlicz)
        .field("funkcja", &LevelComplete::funkcja)
        .field("bakterie_licz", &LevelComplete::bakterie_licz)
        .operation("NastepnyLevel", &LevelComplete::NastepnyLevel);
}

}  // namespace deeplight
