/*
 * Takes blows on a dummy that recoils and finally splits in two. Damage is the entry point: it
 * lowers the health, notes which way the heroine faces, plays the reaction, then calls either
 * recoil or breakApart. The frame step only ends a recoil once its time is up. The facing stored
 * by Damage sets the sign of every push, so it must be updated before the other two run.
 */
#include "enemies/CombatDummyController.h"
#include "platform/ComponentRegistry.h"

#include "enemies/EnemyParts.h"
#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"

namespace deeplight {

namespace {
PhysicsBody* bodyOf(const ObjectRef& o) { return o ? o->getComponent<PhysicsBody>() : nullptr; }
}  // namespace

void CombatDummyController::start() {
    currentHealth = maxHealth;
    // Found once at the start; without her, the facing keeps its default of 1.
    pc = findComponentOn<PlayerController>(scene().find("Player"));
    aliveGO = object().findChild("Alive");
    brokenTopGO = object().findChild("Broken Top");
    brokenBotGO = object().findChild("Broken Bottom");
    rbAlive = bodyOf(aliveGO);
    rbBrokenTop = bodyOf(brokenTopGO);
    rbBrokenBot = bodyOf(brokenBotGO);
    aliveAnim = aliveGO ? aliveGO->getComponent<Animator>() : nullptr;
    // Sets the whole state on start, whatever was visible in the placed object: the intact body
    // on, both halves off.
    setActive(aliveGO, true);
    setActive(brokenTopGO, false);
    setActive(brokenBotGO, false);
}

void CombatDummyController::frame() {
    if (knockback && engine().clock().time() >= knockbackStart + knockbackDuration) {
        knockback = false;
        // Stops the sideways slide only; the vertical velocity stays, so a dummy still in the air
        // keeps falling.
        if (PhysicsBody* rb = rbAlive.get()) rb->setVelocity({0.0f, rb->velocity().y});
    }
}

void CombatDummyController::Damage(const OpArg& attackDetails) {
    currentHealth -= attackDetailsOf(attackDetails)[0];
    if (const PlayerController* heroine = pc.get()) playerFacingDirection = heroine->facingDirection;
    const Vec3 at = aliveGO ? aliveGO->transform().position() : transform().position();
    spawnSpunEffect(scene(), hitParticle, at, random_);
    // Derived from her facing, not from positions: facing right (1) is taken to mean that she
    // stands on the left.
    playerOnLeft = playerFacingDirection == 1;
    if (Animator* a = aliveAnim.get()) {
        a->setBool("playerOnLeft", playerOnLeft);
        a->setTrigger("damage");
    }
    // The last blow skips the recoil. With 30 health and blows of 10, the first two recoil and the
    // third, reaching 0, breaks the dummy even when applyKnockback is off.
    if (applyKnockback && currentHealth > 0.0f) recoil();
    if (currentHealth <= 0.0f) breakApart();
}

void CombatDummyController::recoil() {
    knockback = true;
    knockbackStart = engine().clock().time();
    if (PhysicsBody* rb = rbAlive.get()) rb->setVelocity({knockbackSpeedX * playerFacingDirection, knockbackSpeedY});
}

void CombatDummyController::breakApart() {
    // The halves appear where the body was knocked to, which need not be where the root stands.
    const Vec3 at = aliveGO ? aliveGO->transform().position() : transform().position();
    setActive(aliveGO, false);
    for (const ObjectRef& half : {brokenTopGO, brokenBotGO}) {
        if (SceneObject* o = half.get()) {
            o->setActive(true);
            o->transform().setPosition(at);
        }
    }
    // Facing left (-1) with the default tuning, the bottom half gets {-3, 2} and the top half {-5,
    // 6}. The torque takes the opposite sign to the throw, here +2.
    const float facing = float(playerFacingDirection);
    if (PhysicsBody* bot = rbBrokenBot.get()) bot->setVelocity({knockbackSpeedX * facing, knockbackSpeedY});
    if (PhysicsBody* top = rbBrokenTop.get()) {
        top->setVelocity({knockbackDeathSpeedX * facing, knockbackDeathSpeedY});
        top->addTorque(deathTorque * -facing, ForceMode::Impulse);
    }
}

void CombatDummyController::describe(TypeBuilder<CombatDummyController>& t) {
    t.field("maxHealth", &CombatDummyController::maxHealth)
        .field("knockbackSpeedX", &CombatDummyController::knockbackSpeedX)
        .field("knockbackSpeedY", &CombatDummyController::knockbackSpeedY)
        .field("knockbackDuration", &CombatDummyController::knockbackDuration)
        .field("knockbackDeathSpeedX", &CombatDummyController::knockbackDeathSpeedX)
        .field("knockbackDeathSpeedY", &CombatDummyController::knockbackDeathSpeedY)
        .field("deathTorque", &CombatDummyController::deathTorque)
        .field("applyKnockback", &CombatDummyController::applyKnockback)
        .field("hitParticle", &CombatDummyController::hitParticle)
        .operation("Damage", &CombatDummyController::Damage);
}

}  // namespace deeplight
