/*
 * Turns the held attack control into animator flags and deals the damage when the animation calls
 * back. Each frame checkCombatInput() notes a request and its time, then checkAttacks() starts a
 * swing if none is running. isAttacking stays set until FinishAttack1() is called, so a clip that
 * does not call it blocks the next swing.
 */
#include "player/PlayerCombatController.h"
#include "platform/ComponentRegistry.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight {

namespace {
constexpr KeyCode kAttackKey = KeyCode::V;
constexpr std::string_view kAttackAction = "Attack";
}  // namespace

bool PlayerCombatController::attackHeld() const {
    const Input& input = engine().input();
    return input.hasAction(kAttackAction) ? input.button(kAttackAction) : input.getKey(kAttackKey);
}

void PlayerCombatController::start() {
    anim = object().getComponent<Animator>();
    // The animator is told once, here; checkCombatInput() reads combatEnabled afresh each frame.
    if (Animator* a = anim.get()) a->setBool("canAttack", combatEnabled);
}

void PlayerCombatController::frame() {
    checkCombatInput();
    checkAttacks();
}

void PlayerCombatController::checkCombatInput() {
    // Read held, not pressed: keeping V down chains the swings.
    if (combatEnabled && attackHeld()) {
        gotInput = true;
        lastInputTime = engine().clock().time();
    }
}

void PlayerCombatController::checkAttacks() {
    if (gotInput && !isAttacking) {
        gotInput = false;
        isAttacking = true;
        // Flipped before it is sent: it begins as false, so the opening swing goes out as true.
        isFirstAttack = !isFirstAttack;
        if (Animator* a = anim.get()) {
            a->setBool("attack1", true);
            a->setBool("firstAttack", isFirstAttack);
            a->setBool("isAttacking", true);
        }
        engine().log().write("atak");
    }
    // A request outlives the control's release by inputTimer. With 0.2 s and the control last held
    // at 5.0, a swing that ends at 5.15 is followed by another, while one that ends at 5.3 is not.
    // The test comes after the start above, so a request is used before it can expire in the same
    // frame.
    if (engine().clock().time() >= lastInputTime + inputTimer) gotInput = false;
}

// Climbs one level at most; a grandparent is not looked for.
SceneObject& PlayerCombatController::damageReceiver(Collider& hit) {
    SceneObject& own = hit.object();
    return own.parent() ? *own.parent() : own;
}

void PlayerCombatController::CheckAttackHitBox() {
    // Without a hit-box object the circle is centred on her own position.
    const SceneObject* centre = attack1HitBoxPos.get();
    const Vec3 c = centre ? centre->transform().position() : transform().position();
    scene().physics().overlapCircleAll({c.x, c.y}, attack1Radius, whatIsDamageable, hits_, true);
    attackDetails[0] = attack1Damage;
    // This is her own x, even when the circle's centre lies in front of her.
    attackDetails[1] = transform().position().x;
    engine().log().write("Dostał hita");
    for (Collider* hit : hits_) {
        // Every target gets the same record: one blow, full damage to each.
        SceneObject& target = damageReceiver(*hit);
        target.ask("Damage", attackDetails);
        engine().log().write(target.name() + ": " + std::to_string(attackDetails[0]) + ", " + std::to_string(attackDetails[1]));
    }
    // Drops the collider pointers, which could go stale before the next blow, but keeps the
    // vector's capacity.
    hits_.clear();
}

// Clearing isAttacking lets a waiting request start at the next checkAttacks(). "firstAttack" is
// left alone, since the next start sets it anew.
void PlayerCombatController::FinishAttack1() {
    engine().log().write("finish ataku");
    isAttacking = false;
    if (Animator* a = anim.get()) {
        a->setBool("isAttacking", false);
        a->setBool("attack1", false);
    }
}

void PlayerCombatController::describe(TypeBuilder<PlayerCombatController>& t) {
    t.field("combatEnabled", &PlayerCombatController::combatEnabled)
        .field("inputTimer", &PlayerCombatController::inputTimer)
        .field("attack1Radius", &PlayerCombatController::attack1Radius)
        .field("attack1Damage", &PlayerCombatController::attack1Damage)
        .field("attack1HitBoxPos", &PlayerCombatController::attack1HitBoxPos)
        .field("whatIsDamageable", &PlayerCombatController::whatIsDamageable)
        .operation("CheckAttackHitBox", &PlayerCombatController::CheckAttackHitBox)
        .operation("FinishAttack1", &PlayerCombatController::FinishAttack1);
}

}  // namespace deeplight
