#pragma once
// The combat dummy: it recoils the way the heroine faces when she hits it
// (not away from where she stands), flashes its "damage" animation, and at
// its last hit breaks into a top and a bottom half that fly off. Built as a
// root holding this component with the children "Alive", "Broken Top" and
// "Broken Bottom", each with its own body.
#include <random>

#include "platform/ComponentDecl.h"
#include "platform/OpArg.h"

namespace deeplight {

class Animator;
class PhysicsBody;
class PlayerController;

class CombatDummyController : public Component {
public:
    // ---- Tuning, set per placed dummy.
    float maxHealth = 30.0f;            ///< health at start
    float knockbackSpeedX = 3.0f;       ///< recoil speed, and the bottom half's at the break, units/s
    float knockbackSpeedY = 2.0f;       ///< units/s
    float knockbackDuration = 0.2f;     ///< recoil time, s
    float knockbackDeathSpeedX = 5.0f;  ///< the top half's speed at the break, units/s
    float knockbackDeathSpeedY = 6.0f;  ///< units/s
    float deathTorque = 2.0f;           ///< spin impulse of the top half, N·m·s
    bool applyKnockback = true;         ///< whether hits make it recoil
    TemplateId hitParticle;             ///< made at each hit

    // ---- Run-time state.
    float currentHealth = 0.0f;
    double knockbackStart = 0.0;        ///< game time of the last recoil, s
    int playerFacingDirection = 1;      ///< her facing at the last hit
    bool playerOnLeft = false;          ///< she faced right at the last hit
    bool knockback = false;             ///< recoil in progress
    Ref<PlayerController> pc;           ///< the heroine, found by the name "Player"
    ObjectRef aliveGO, brokenTopGO, brokenBotGO;
    Ref<PhysicsBody> rbAlive, rbBrokenTop, rbBrokenBot;
    Ref<Animator> aliveAnim;

    /// A blow: [0] the damage (the attacker's x is not used).
    void Damage(const OpArg& attackDetails);

    void start() override;
    void frame() override;
    static void describe(TypeBuilder<CombatDummyController>& t);

private:
    void recoil();
    void breakApart();

    std::minstd_rand random_;  // fixed seed: the same run gives the same sparks
};

}  // namespace deeplight
