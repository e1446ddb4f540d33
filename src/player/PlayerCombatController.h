#pragma once
// The heroine's melee blow on the V key. It sits beside PlayerController and
// drives the same animator: an attack sets "attack1", and the attack clip
// calls back twice, CheckAttackHitBox at the frame of the blow and
// FinishAttack1 at its end. Consecutive attacks flip "firstAttack" so the
// animation alternates two swings. Targets get "Damage" with the attack
// details, asked of the hit collider's parent object.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/ComponentDecl.h"
#include "platform/OpArg.h"

namespace deeplight {

class Animator;
class Collider;

class PlayerCombatController : public Component {
public:
    // ---- Tuning, set per level.
    bool combatEnabled = false;          ///< she can attack in this level
    float inputTimer = 0.2f;             ///< how long a press waits while an attack still plays, s
    float attack1Radius = 0.6f;          ///< radius of the hit circle, units
    float attack1Damage = 10.0f;         ///< damage of one blow
    ObjectRef attack1HitBoxPos;          ///< centre of the hit circle, in front of her
    std::uint32_t whatIsDamageable = 0;  ///< layer mask of what a blow can hit

    // ---- Run-time state.
    bool gotInput = false;                                          ///< a press waits
    bool isAttacking = false;                                       ///< an attack animation plays
    bool isFirstAttack = false;                                     ///< flips at each attack start
    double lastInputTime = -std::numeric_limits<double>::infinity();  ///< game time of the last press, s
    FloatPair attackDetails{0.0f, 0.0f};                            ///< [0] damage, [1] her x at the blow
    Ref<Animator> anim;                                             ///< her animator, fetched at start

    /// The blow: damages every damageable collider in the hit circle.
    void CheckAttackHitBox();
    /// The attack's end: the next attack may start.
    void FinishAttack1();

    void start() override;
    void frame() override;
    static void describe(TypeBuilder<PlayerCombatController>& t);

private:
    /// The blow's control: the input map's "Attack" (V unless remapped), the V key without one.
    bool attackHeld() const;
    void checkCombatInput();
    void checkAttacks();
    /// Who hears "Damage" for a hit collider: its parent (the enemy root
    /// holding the controller), or the collider's own object at the root.
    static SceneObject& damageReceiver(Collider& hit);

    std::vector<Collider*> hits_;  // reused, so a blow allocates nothing once warm
};

}  // namespace deeplight
