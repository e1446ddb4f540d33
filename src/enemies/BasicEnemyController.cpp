/*
 * Drives a patrolling enemy with a small state machine. Each frame runs the current state: walking
 * casts two rays and either turns or sets the velocity, and knockback waits for its time to pass.
 * Damage comes from outside, lowers the health and picks the next state, and SwitchState does the
 * leaving and entering work. The root holds the logic while the child "Alive" is what moves and
 * turns, so positions are taken from the child.
 */
#include "enemies/BasicEnemyController.h"
#include "platform/ComponentRegistry.h"

#include <glm/gtc/quaternion.hpp>

#include "enemies/EnemyParts.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight {

void BasicEnemyController::start() {
    // Looked up once; if the child is missing, all three references stay empty and later uses skip
    // their work.
    SceneObject* a = object().findChild("Alive");
    alive = a;
    aliveRb = a ? a->getComponent<PhysicsBody>() : nullptr;
    aliveAnim = a ? a->getComponent<Animator>() : nullptr;
    facingDirection = 1;
    currentHealth = maxHealth;
}

void BasicEnemyController::frame() {
    switch (currentState) {
        case State::Moving: updateMovingState(); break;
        case State::Knockback: updateKnockbackState(); break;
        case State::Dead: break;
    }
}

bool BasicEnemyController::rayHits(const ObjectRef& from, Vec2 direction, float distance) const {
    const SceneObject* origin = from.get();
    // A missing check point or a length of zero counts as no hit, which for the ledge ray means no
    // ground.
    if (!origin || distance <= 0.0f) return false;
    const Vec3 p = origin->transform().position();
    return scene().physics().rayCast({p.x, p.y}, direction, distance, whatIsGround).hit;
}

void BasicEnemyController::updateMovingState() {
    groundDetected = rayHits(groundCheck, {0.0f, -1.0f}, groundCheckDistance);
    // The ray follows facingDirection, so flip must keep that number and the child's rotation in
    // step.
    wallDetected = rayHits(wallCheck, {float(facingDirection), 0.0f}, wallCheckDistance);
    // In the air the ground ray finds nothing, so it turns every frame and
    // drives nothing until it lands.
    if (wallDetected || !groundDetected) {
        // A turning frame sets no velocity; walking the other way starts in a later frame whose
        // rays find ground and no wall.
        flip();
        return;
    }
    // Only x is driven: speed 2 facing left gives -2, and the vertical velocity is kept so that
    // falling goes on.
    if (PhysicsBody* rb = aliveRb.get()) rb->setVelocity({movementSpeed * facingDirection, rb->velocity().y});
}

void BasicEnemyController::updateKnockbackState() {
    // A knockback begun at 10.0 s lasting 0.2 s ends in the first frame at or after 10.2 s. Until
    // then walking does not overwrite the push.
    if (engine().clock().time() >= knockbackStartTime + knockbackDuration) SwitchState(State::Moving);
}

void BasicEnemyController::flip() {
    facingDirection = -facingDirection;
    if (SceneObject* a = alive.get()) {
        const Quat halfTurn = glm::angleAxis(glm::pi<float>(), Vec3{0.0f, 1.0f, 0.0f});
        // Multiplying on the right turns the child about its own y axis, which carries its check
        // points to the other side.
        a->transform().setLocalRotation(a->transform().localRotation() * halfTurn);
    }
}

Vec3 BasicEnemyController::alivePosition() const {
    const SceneObject* a = alive.get();
    return a ? a->transform().position() : transform().position();
}

// Leaves the old state, enters the new one, then records it. A hit during a knockback goes through
// both steps, so the timer and the push start afresh.
void BasicEnemyController::SwitchState(State state) {
    if (currentState == State::Knockback && aliveAnim) aliveAnim->setBool("Knockback", false);
    enterState(state);
    currentState = state;
}

void BasicEnemyController::enterState(State state) {
    if (state == State::Knockback) {
        knockbackStartTime = engine().clock().time();
        // With a speed of {6, 4} and a push direction of -1, the body gets {-6, 4}.
        if (PhysicsBody* rb = aliveRb.get()) rb->setVelocity({knockbackSpeed.x * damageDirection, knockbackSpeed.y});
        if (Animator* a = aliveAnim.get()) a->setBool("Knockback", true);
    } else if (state == State::Dead) {
        // The position is read and the effects are made before the object is handed over for
        // removal.
        const Vec3 at = alivePosition();
        spawnEffect(scene(), deathChunkParticle, at);
        spawnEffect(scene(), deathBloodParticle, at);
        scene().remove(object());
    }
}

// An argument of another kind reads as {0, 0}: it costs no health but still goes through the hit.
// The push direction must be set before SwitchState, because entering Knockback uses it. From 30
// health, a blow of 10 leaves 20 and knocks back; reaching exactly 0 means death.
void BasicEnemyController::Damage(const OpArg& attackDetails) {
    const FloatPair details = attackDetailsOf(attackDetails);
    currentHealth -= details[0];
    const Vec3 at = alivePosition();
    spawnSpunEffect(scene(), hitParticle, at, random_);
    // Pushed away from the attacker; one level with it goes right.
    damageDirection = details[1] > at.x ? -1 : 1;
    SwitchState(currentHealth > 0.0f ? State::Knockback : State::Dead);
}

void BasicEnemyController::describe(TypeBuilder<BasicEnemyController>& t) {
    t.field("groundCheckDistance", &BasicEnemyController::groundCheckDistance)
        .field("wallCheckDistance", &BasicEnemyController::wallCheckDistance)
        .field("movementSpeed", &BasicEnemyController::movementSpeed)
        .field("maxHealth", &BasicEnemyController::maxHealth)
        .field("knockbackDuration", &BasicEnemyController::knockbackDuration)
        .field("knockbackSpeed", &BasicEnemyController::knockbackSpeed)
        .field("groundCheck", &BasicEnemyController::groundCheck)
        .field("wallCheck", &BasicEnemyController::wallCheck)
        .field("whatIsGround", &BasicEnemyController::whatIsGround)
        .field("hitParticle", &BasicEnemyController::hitParticle)
        .field("deathChunkParticle", &BasicEnemyController::deathChunkParticle)
        .field("deathBloodParticle", &BasicEnemyController::deathBloodParticle)
        .operation("Damage", &BasicEnemyController::Damage);
}

}  // namespace deeplight
