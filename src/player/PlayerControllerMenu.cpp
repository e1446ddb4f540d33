/*
 * Plays the death and return of the heroine in the menu. Contact with an obstacle clears the
 * overlay and the pose, then runs die(), which settles on a slot in jakicheckpoint and schedules
 * an operation by name: one of the three checkpoint operations, which end in respawnAt(), or
 * DoSomething(), which reloads the scene. The names passed to schedule() are the ones describe()
 * registers, so both must change together.
 */
#include "player/PlayerControllerMenu.h"

#include "platform/ComponentRegistry.h"
#include "player/RespawnSlots.h"

#include <array>
#include <string_view>

#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Contact.h"

namespace deeplight {

namespace {
constexpr std::string_view kObstacleTag = "przeszkoda";
constexpr std::array<const char*, 3> kSwimmingPoses{"plywawboki", "plywawgore", "woda"};
constexpr std::array<std::string_view, 3> kRespawnOperations{"checkpointt1", "checkpointt2", "checkpointt3"};
}  // namespace

void PlayerControllerMenu::start() {
    anim = object().getComponent<Animator>();
    if (Animator* a = anim.get()) a->setBool("isGrounded", true);
}

void PlayerControllerMenu::frame() {
    // Nothing else sets her parameters, so she always stands.
    if (Animator* a = anim.get()) a->setBool("isGrounded", true);
}

void PlayerControllerMenu::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag != kObstacleTag) return;
    // Overlay and pose go off first so that die() switches them on from a known state, even if an
    // earlier death left them on.
    setActive(deathCzerwoneTlo, false);
    setDeadPose(false);
    if (Animator* a = anim.get()) a->setBool("isGrounded", true);
    die();
}

void PlayerControllerMenu::die() {
    // With no slot reached the stored value stands, so the slot of an earlier death, or one set
    // through the field, still decides. If slot 2 is the highest reached, jakicheckpoint becomes
    // 2, index 1 picks "checkpointt2" and she returns after 1.0 s; if it stays 0, the scene
    // reloads after 0.8 s.
    if (const int reached = highestReachedSlot(); reached > 0) jakicheckpoint = reached;
    if (jakicheckpoint >= 1 && jakicheckpoint <= 3) {
        if (Animator* a = anim.get()) {
            for (const char* pose : kSwimmingPoses) a->setBool(pose, false);
        }
        setActive(deathCzerwoneTlo, true);
        setDeadPose(true);
        schedule(kRespawnOperations[std::size_t(jakicheckpoint - 1)], kRespawnDelaySec);
        return;
    }
    setActive(groundBada, false);
    setActive(deathCzerwoneTlo, true);
    if (Animator* cam = deathKamera.get()) cam->setTrigger("smierc");
    setDeadPose(true);
    schedule("DoSomething", kReloadDelaySec);
}

void PlayerControllerMenu::respawnAt(int slot) {
    setActive(deathCzerwoneTlo, false);
    setDeadPose(false);
    if (Animator* a = anim.get()) a->setBool("isGrounded", true);
    // An empty slot reference leaves her where she stands, while the overlay and the death pose
    // are still cleared.
    if (const SceneObject* point = slotObject(slot).get()) {
        const Vec3 to = point->transform().position();
        transform().setPosition2D({to.x, to.y});
    }
    if (Animator* cam = deathKamera.get()) cam->setTrigger("predkosc");
}

int PlayerControllerMenu::highestReachedSlot() const {
    return highestReachedRespawnSlot(checkpoint1, checkpoint2, checkpoint3);
}

ObjectRef PlayerControllerMenu::slotObject(int slot) const {
    return respawnSlot(slot, checkpoint1, checkpoint2, checkpoint3);
}

void PlayerControllerMenu::setDeadPose(bool dead) {
    if (Animator* pose = deathAnimacjaGracza.get()) pose->setBool("dead", dead);
}

void PlayerControllerMenu::DoSomething() { engine().scenes().reload(); }

void PlayerControllerMenu::describe(TypeBuilder<PlayerControllerMenu>& t) {
    using P = PlayerControllerMenu;
    t.field("jakicheckpoint", &P::jakicheckpoint)
        .field("checkpoint1", &P::checkpoint1)
        .field("checkpoint2", &P::checkpoint2)
        .field("checkpoint3", &P::checkpoint3)
        .field("deathCzerwoneTlo", &P::deathCzerwoneTlo)
        .field("deathAnimacjaGracza", &P::deathAnimacjaGracza)
        .field("deathKamera", &P::deathKamera)
        .field("groundBada", &P::groundBada)
        .operation("checkpointt1", &P::checkpointt1)
        .operation("checkpointt2", &P::checkpointt2)
        .operation("checkpointt3", &P::checkpointt3)
        .operation("DoSomething", &P::DoSomething);
}

}  // namespace deeplight
