#pragma once
// The heroine standing in the main menu. Nothing moves her: she keeps her
// grounded pose and runs a reduced death and respawn when an obstacle
// reaches her (back at the highest respawn slot reached, or the menu
// reloads). She counts no statistic and has no class-wide instance; her
// collider, parent and speed are left as they are at death.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;

class PlayerControllerMenu : public Component {
public:
    Ref<Animator> anim;                  ///< her animator, fetched at start
    int jakicheckpoint = 0;              ///< respawn slot of the last death: 0 none, 1-3
    ObjectRef checkpoint1;               ///< respawn point 1; reached while active in the scene
    ObjectRef checkpoint2;               ///< respawn point 2
    ObjectRef checkpoint3;               ///< respawn point 3
    ObjectRef deathCzerwoneTlo;          ///< red death overlay
    Ref<Animator> deathAnimacjaGracza;   ///< her death animation: bool "dead"
    Ref<Animator> deathKamera;           ///< the camera rig: "smierc" (no slot reached), "predkosc" at respawn
    ObjectRef groundBada;                ///< hidden at a death with no slot reached

    static constexpr float kRespawnDelaySec = 1.0f;  ///< death to respawn at a slot
    static constexpr float kReloadDelaySec = 0.8f;   ///< death to reload without a slot

    /// The reduced death: respawn at the highest slot reached, or reload.
    void die();
    void checkpointt1() { respawnAt(1); }
    void checkpointt2() { respawnAt(2); }
    void checkpointt3() { respawnAt(3); }
    /// Reloads the active scene (no slot reached).
    void DoSomething();

    void start() override;
    void frame() override;
    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<PlayerControllerMenu>& t);

private:
    void respawnAt(int slot);
    int highestReachedSlot() const;
    ObjectRef slotObject(int slot) const;
    void setDeadPose(bool dead);
};

}  // namespace deeplight
