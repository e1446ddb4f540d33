/*
 * Runs a water zone from its trigger contacts. Entry slows and floats the heroine, shows the bar
 * and sets liczymy; while that flag is set, physicsStep() lowers timeLeft and the bar together.
 * Each stay reapplies the floating state and turns input into vertical velocity and poses. Exit
 * refills the air and restores the gravity scale and walking speed captured by start(), which must
 * therefore come before the first exit. Running out of air calls drown(), which schedules
 * DoSomething() to reload the scene.
 */
#include "mechanics/swimming/woda.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/swimming/woda_progressbar.h"
#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"

namespace deeplight {

namespace {
bool upHeld(const Input& in) { return in.getKey(KeyCode::UpArrow) || in.getKey(KeyCode::W); }
bool downHeld(const Input& in) { return in.getKey(KeyCode::DownArrow) || in.getKey(KeyCode::S); }
bool sideHeld(const Input& in) { return in.getKey(KeyCode::LeftArrow) || in.getKey(KeyCode::RightArrow); }
}  // namespace

void woda::start() {
    rememberLandValues();
    woda_progressbar::SetHealthBarValue(1.0f);
    movementInputDirection = engine().virtualInput().axisRaw("Horizontal");
}

void woda::rememberLandValues() {
    // Leaving the water gives her back what she walks with on land in this
    // level, whatever her tuning: a fixed gravity scale and speed would
    // change her jump and her walk for the rest of the level.
    SceneObject* her = bohaterka.get();
    // When her object, body or controller is missing, the matching field keeps its default: 1.0
    // for the gravity scale, 2.0 for the speed.
    if (!her) return;
    if (const PhysicsBody* body = her->getComponent<PhysicsBody>()) landGravityScale = body->gravityScale();
    if (const PlayerController* pc = her->getComponent<PlayerController>()) landMovementSpeed = pc->movementSpeed;
}

void woda::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    setActive(woda_pasek, true);
    if (PhysicsBody* body = herBody()) {
        // The plunge is almost stopped.
        body->setGravityScale(kFloatGravityScale);
        // Keeps 4% of each velocity component: a fall at 10 units/s goes on at 0.4.
        body->setVelocity(body->velocity() * kPlungeFactor);
    }
    setPose("woda", true);
    setActive(babelki, true);
    liczymy = true;
    if (PlayerController* pc = PlayerController::instance.get()) pc->water = true;
    if (AudioSource* splash = skokdowody.get()) splash->play();
}

void woda::onTriggerStay(const Contact& contact) {
    const VirtualInput& axes = engine().virtualInput();
    movementInputDirection = axes.axisRaw("Horizontal");
    movementInputDirection2 = axes.axisRaw("Vertical");
    if (contact.otherTag != "Player") return;
    // Repeats the entry state on each stay, so what was switched off elsewhere, such as by leaving
    // one of two overlapping zones, comes back while she is still in this one.
    setPose("woda", true);
    setActive(babelki, true);
    if (PlayerController* pc = PlayerController::instance.get()) pc->water = true;
    if (PhysicsBody* body = herBody()) body->setGravityScale(kFloatGravityScale);
    // This is the contact's own body; when it is null, swim() still updates the poses.
    swim(contact.otherBody);
}

void woda::swim(PhysicsBody* body) {
    const Input& in = engine().input();
    if (upHeld(in) || movementInputDirection2 > 0.0f) {
        setPose("plywawgore", true);
        // Replaces the whole velocity, so sideways motion is lost here unless her controller sets
        // it again. At speed 1 she rises at 0.5 units/s.
        if (body) body->setVelocity({0.0f, speed * kSwimFactor});
    } else {
        setPose("plywawgore", false);
        setPose("woda", true);
    }
    // Down comes last, so Up and Down together swim down.
    if (downHeld(in) || movementInputDirection2 < 0.0f) {
        setPose("plywawgore", false);
        setPose("woda", true);
        if (body) body->setVelocity({0.0f, -speed * kSwimFactor});
    }
    // Decided after the vertical poses, so swimming up and sideways together shows the sideways
    // pose while the upward velocity stays.
    if (sideHeld(in) || movementInputDirection != 0.0f) {
        setPose("plywawboki", true);
        setPose("plywawgore", false);
    } else {
        setPose("plywawboki", false);
    }
}

void woda::physicsStep() {
    // Entry sets this flag and exit clears it, so the air stands still while she is out of the
    // water.
    if (!liczymy) return;
    timeLeft -= engine().clock().deltaTime();
    // A fixed amount per step: the bar keeps pace with the air at 50 steps a second.
    woda_progressbar::SetHealthBarValue(woda_progressbar::GetHealthBarValue() - kBarDrainPerStep);
    if (timeLeft < kLowAirSec) {
        setActive(topienie, true);
        setActive(anim3, true);
    }
    if (timeLeft < 0.0f) drown();
}

void woda::drown() {
    // Switching the trigger off ends her contact: the leaving steps follow
    // and the count stops.
    if (BoxCollider* box = object().getComponent<BoxCollider>()) box->setEnabled(false);
    setActive(tlo, true);
    if (PlayerController* pc = PlayerController::instance.get()) {
        pc->water = false;
        pc->smierc();
    }
    setActive(odliczanieSkrypt, false);
    // Must match the name registered in describe(): lookUp() logs an unknown one and nothing is
    // scheduled, which would leave the level without its restart.
    schedule("DoSomething", kReloadDelaySec);
}

void woda::DoSomething() {
    setActive(tlo, false);
    timeLeft = kFullAirSec;
    engine().scenes().reload();
}

void woda::onTriggerExit(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    woda_progressbar::SetHealthBarValue(1.0f);
    setActive(woda_pasek, false);
    setActive(anim3, false);  // the warning itself stays shown
    if (AudioSource* out = m_MyAudioSource.get()) out->play();
    timeLeft = kFullAirSec;
    liczymy = false;
    setActive(babelki, false);
    if (PlayerController* pc = PlayerController::instance.get()) {
        pc->water = false;
        pc->movementSpeed = landMovementSpeed;
    }
    if (PhysicsBody* body = herBody()) body->setGravityScale(landGravityScale);
    setPose("plywawgore", false);
    setPose("woda", false);
    setPose("plywawboki", false);
}

PhysicsBody* woda::herBody() const {
    SceneObject* her = bohaterka.get();
    // Looked up anew at each call, so callers must be ready for null when she or her body is
    // absent.
    return her ? her->getComponent<PhysicsBody>() : nullptr;
}

void woda::setPose(const char* pose, bool on) {
    if (Animator* a = anim.get()) a->setBool(pose, on);
}

void woda::describe(TypeBuilder<woda>& t) {
    t.field("bohaterka", &woda::bohaterka)
        .field("anim", &woda::anim)
        .field("anim3", &woda::anim3)
        .field("topienie", &woda::topienie)
        .field("tlo", &woda::tlo)
        .field("odliczanieSkrypt", &woda::odliczanieSkrypt)
        .field("speed", &woda::speed)
        .field("babelki", &woda::babelki)
        .field("woda_pasek", &woda::woda_pasek)
        .field("timeLeft", &woda::timeLeft)
        .field("skokdowody", &woda::skokdowody)
        .field("m_MyAudioSource", &woda::m_MyAudioSource)
        .operation("DoSomething", &woda::DoSomething);
}

}  // namespace deeplight
