#pragma once
// The patrolling enemy: it walks along its ledge, turning at walls and
// ledges, is knocked back away from the attacker when hit, and bursts into
// chunks and blood when its health runs out. Built as a root holding this
// component with a child "Alive" that carries the body, the damageable
// collider, the picture and the animator; the two check points sit on
// "Alive" and turn with it.
#include <cstdint>
#include <random>

#include "platform/ComponentDecl.h"
#include "platform/OpArg.h"

namespace deeplight {

class Animator;
class PhysicsBody;

class BasicEnemyController : public Component {
public:
    enum class State { Moving = 0, Knockback = 1, Dead = 2 };

    // ---- Tuning, set per placed enemy.
    float groundCheckDistance = 0.5f;  ///< length of the downward ledge ray, units
    float wallCheckDistance = 0.3f;    ///< length of the forward wall ray, units
    float movementSpeed = 2.0f;        ///< walking speed, units/s
    float maxHealth = 30.0f;           ///< health at start
    float knockbackDuration = 0.2f;    ///< how long a knockback lasts, s
    Vec2 knockbackSpeed{6.0f, 4.0f};   ///< velocity of a hit, units/s; x times the push direction
    ObjectRef groundCheck;             ///< origin of the ledge ray
    ObjectRef wallCheck;               ///< origin of the wall ray
    std::uint32_t whatIsGround = 0;    ///< layer mask both rays detect
    TemplateId hitParticle;            ///< made at each hit
    TemplateId deathChunkParticle;     ///< made at death
    TemplateId deathBloodParticle;     ///< made at death

    // ---- Run-time state.
    State currentState = State::Moving;
    float currentHealth = 0.0f;
    double knockbackStartTime = 0.0;  ///< game time the last knockback began, s
    int facingDirection = 1;          ///< +1 right, -1 left
    int damageDirection = 1;          ///< push of the last hit: away from the attacker
    bool groundDetected = false;
    bool wallDetected = false;
    ObjectRef alive;                  ///< the "Alive" child
    Ref<PhysicsBody> aliveRb;
    Ref<Animator> aliveAnim;

    /// A blow: [0] damage, [1] the attacker's x.
    void Damage(const OpArg& attackDetails);
    void SwitchState(State state);

    void start() override;
    void frame() override;
    static void describe(TypeBuilder<BasicEnemyController>& t);

private:
    void updateMovingState();
    void updateKnockbackState();
    void enterState(State state);
    void flip();
    bool rayHits(const ObjectRef& from, Vec2 direction, float distance) const;
    Vec3 alivePosition() const;

    std::minstd_rand random_;  // fixed seed: the same run gives the same sparks
};

}  // namespace deeplight
