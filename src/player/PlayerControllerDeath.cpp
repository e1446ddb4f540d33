// The heroine's death and respawn: obstacle contact, the death effects, the
// choice of respawn slot and the respawn itself (PlayerController's second
// half; its movement is in PlayerController.cpp).
#include "player/PlayerController.h"
#include "player/RespawnSlots.h"

#include <array>
#include <string_view>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/RefSwitches.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/PreferenceCounter.h"
#include "player/PlayerPrefs.h"

namespace deeplight {

namespace {
/// The tag of everything lethal to her (spikes, saws, lasers...).
constexpr std::string_view kObstacleTag = "przeszkoda";
/// Her swimming poses, dropped when she is put back at a checkpoint.
constexpr std::array<const char*, 3> kSwimmingPoses{"plywawboki", "plywawgore", "woda"};
constexpr std::array<std::string_view, 3> kRespawnOperations{"checkpointt1", "checkpointt2", "checkpointt3"};

}  // namespace

void PlayerController::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != kObstacleTag) return;
    // Her collider is off while she is dead; two obstacles met in the same
    // step must not kill her twice.
    if (BoxCollider* box = object().getComponent<BoxCollider>(); box && !box->enabled()) return;
    killedByObstacle();
}

void PlayerController::killedByObstacle() {
    detachFromCarriers();
    if (BoxCollider* box = object().getComponent<BoxCollider>()) box->setEnabled(false);
    canMove = false;
    setVelocity(velocity() * kDeathSpeedFactor);
    death = true;
    // Hidden and reset here so that smierc() starts the overlay and her
    // death pose afresh.
    setActive(deathCzerwoneTlo, false);
    if (Animator* pose = deathAnimacjaGracza.get()) pose->setBool("dead", false);
    if (!funkcja) {
        // Only the first obstacle death after a scene load counts.
        funkcja = true;
        bakterie_licz = incrementCounter(engine().prefs(), kDeathsKey);
    }
    smierc();
}

void PlayerController::smierc() {
    setActive(groundBada, false);
    setActive(deathCzerwoneTlo, true);
    if (Animator* cam = deathKamera.get()) cam->setTrigger("smierc");
    if (Animator* pose = deathAnimacjaGracza.get()) pose->setBool("dead", true);

    // The slot is chosen now, at the moment of death; with no slot reached
    // the previous death's choice stands.
    if (const int reached = highestReachedSlot(); reached > 0) jakicheckpoint = reached;

    if (jakicheckpoint >= 1 && jakicheckpoint <= 3) {
        if (Animator* a = anim.get()) {
            for (const char* pose : kSwimmingPoses) a->setBool(pose, false);
        }
        schedule(kRespawnOperations[std::size_t(jakicheckpoint - 1)], kRespawnDelaySec);
    } else {
        schedule("DoSomething", kReloadDelaySec);
    }
}

int PlayerController::highestReachedSlot() const {
    return highestReachedRespawnSlot(checkpoint1, checkpoint2, checkpoint3);
}

ObjectRef PlayerController::slotObject(int slot) const {
    return respawnSlot(slot, checkpoint1, checkpoint2, checkpoint3);
}

void PlayerController::respawnAt(int slot) {
    detachFromCarriers();
    if (Animator* cam = deathKamera.get()) cam->play("kamera_idle");
    if (BoxCollider* box = object().getComponent<BoxCollider>()) box->setEnabled(true);
    canMove = true;
    setActive(deathCzerwoneTlo, false);
    if (Animator* pose = deathAnimacjaGracza.get()) pose->setBool("dead", false);
    if (Animator* a = anim.get()) a->setBool("isGrounded", true);
    if (const SceneObject* point = slotObject(slot).get()) {
        // Her speed is kept; z only orders drawing, so hers stays.
        const Vec3 to = point->transform().position();
        transform().setPosition2D({to.x, to.y});
    }
    if (Animator* cam = deathKamera.get()) cam->setTrigger("predkosc");
    death = false;
}

void PlayerController::detachFromCarriers() {
    // Neither she (a moving platform may carry her) nor the camera rig may
    // move with what carries them while she is dead or put back.
    if (object().parent()) object().setParent(nullptr, true);
    if (Animator* cam = deathKamera.get(); cam && cam->object().parent()) cam->object().setParent(nullptr, true);
}

void PlayerController::DoSomething() { engine().scenes().reload(); }

}  // namespace deeplight
