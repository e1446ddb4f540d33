// The patrolling enemy and the combat dummy: turning at ledges and walls,
// the knock-back away from the attacker, death at exactly no health, the
// dummy's recoil along her facing and its break into two halves.
#include <gtest/gtest.h>

#include "enemies/BasicEnemyController.h"
#include "enemies/CombatDummyController.h"
#include "enemies/EnemyFixture.h"
#include "enemies/ParticleController.h"
#include "platform/PhysicsTestSupport.h"
#include "platform/animation/Animator.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

using State = BasicEnemyController::State;

class PatrollingEnemy : public EnemyFixture {
protected:
    /// A floor from x = -5 to 5 with its top at y = 0.
    void floor() {
        SceneObject& f = make("Floor");
        f.setLayer(kGroundLayer);
        staticBox(f, {0.0f, -0.5f}, {10.0f, 1.0f});
    }
    // `p` is the centre of Alive, which is 1 high, so a y of 0.52 starts it just above the floor.
    // The body is on Alive and not on the root, so position and velocity have to be read from
    // Alive.
    BasicEnemyController& enemy(Vec2 p) {
        SceneObject& root = at("Enemy", {p.x, p.y, 0});
        SceneObject& alive = at("Alive", {p.x, p.y, 0}, &root);
        alive.setLayer(kDamageableLayer);
        PhysicsBody& body = alive.addComponent<PhysicsBody>();
        body.setFixedRotation(true);
        alive.addComponent<BoxCollider>().setSize({0.8f, 1.0f});
        animate(alive);
        SceneObject& feet = make("GroundCheck", &alive);
        // Just ahead of the box's front at 0.4 and 0.05 above its underside: a reach of 0.3
        // downwards ends 0.25 below the feet, and the floor is lost while the body still stands on
        // it. As a child of Alive the point turns with it.
        feet.transform().setLocalPosition({0.45f, -0.45f, 0});
        SceneObject& eyes = make("WallCheck", &alive);
        eyes.transform().setLocalPosition({0.4f, 0.0f, 0});
        auto& e = root.addComponent<BasicEnemyController>();
        e.groundCheck = &feet;
        e.wallCheck = &eyes;
        e.groundCheckDistance = 0.3f;
        e.wallCheckDistance = 0.2f;
        e.movementSpeed = 2.0f;
        e.maxHealth = 20.0f;
        e.knockbackDuration = 0.2f;
        e.knockbackSpeed = {6.0f, 3.0f};
        // Walls count as ground too: bits 8 and 9, 256 + 512 = 768.
        e.whatIsGround = (1u << kGroundLayer) | (1u << kWallLayer);
        e.hitParticle = TemplateId{"Hit"};
        e.deathChunkParticle = TemplateId{"Chunks"};
        e.deathBloodParticle = TemplateId{"Blood"};
        return e;
    }
    /// Counts the turns over `frames` frames.
    int turnsOver(BasicEnemyController& e, int frames) {
        int turns = 0;
        for (int i = 0; i < frames; ++i) {
            const int before = e.facingDirection;
            steps(1);
            // Compared once a frame, so two turns within one frame would go unseen.
            turns += e.facingDirection != before ? 1 : 0;
        }
        return turns;
    }
    float aliveX(BasicEnemyController& e) { return e.alive->transform().position().x; }
    Vec2 aliveVelocity(BasicEnemyController& e) { return e.aliveRb->velocity(); }
};

TEST_F(PatrollingEnemy, AtALedgeItTurnsOnceAndWalksBack) {
    floor();
    BasicEnemyController& e = enemy({3.0f, 0.52f});
    steps(10);
    ASSERT_EQ(e.facingDirection, 1);
    // 120 frames at 2 units a second cover about 4.8 units. The feet lose the floor near x = 4.55,
    // and the way back ends well short of the other ledge, so one turn is right.
    EXPECT_EQ(turnsOver(e, 120), 1);
    EXPECT_EQ(e.facingDirection, -1);
    EXPECT_LT(aliveVelocity(e).x, 0.0f);
    EXPECT_LT(aliveX(e), 5.0f) << "it never walked off";
    EXPECT_LT(e.alive->transform().right().x, 0.0f) << "Alive turned half round with it";
}

TEST_F(PatrollingEnemy, AtAWallItTurns) {
    floor();
    SceneObject& wall = make("Wall");
    wall.setLayer(kWallLayer);
    staticBox(wall, {2.0f, 1.0f}, {1.0f, 2.0f});
    BasicEnemyController& e = enemy({0.0f, 0.52f});
    // The wall's face is at 1.5 and the probe reaches 0.6 ahead of the centre, so it turns near
    // 0.9, before its box would touch at 1.1.
    EXPECT_EQ(turnsOver(e, 60), 1);
    EXPECT_EQ(e.facingDirection, -1);
    EXPECT_LT(aliveX(e), 1.5f - 0.4f);
}

TEST_F(PatrollingEnemy, InTheAirItTurnsEveryFrameAndDrivesNothingUntilItLands) {
    floor();
    BasicEnemyController& e = enemy({0.0f, 4.0f});
    steps(1);
    // At this height the feet find no floor, which looks like a ledge on each frame: ten frames,
    // ten turns.
    EXPECT_EQ(turnsOver(e, 10), 10);
    EXPECT_FLOAT_EQ(aliveVelocity(e).x, 0.0f);
    steps(60);
    EXPECT_FALSE(e.groundDetected && e.wallDetected);
    EXPECT_NE(aliveVelocity(e).x, 0.0f) << "landed, it walks";
}

TEST_F(PatrollingEnemy, AHitPushesItAwayFromTheAttackerAndLevelPushesRight) {
    struct Case {
        float attackerOffset;
        float pushSign;
    };
    for (const Case& k : {Case{-1.0f, 1.0f}, Case{1.0f, -1.0f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(k.attackerOffset);
        // Opens the scene afresh so that no enemy or floor of the last case is left. `made`
        // belongs to the fixture and keeps counting, hence three hits at the end.
        engine().scenes().openNow("test");
        floor();
        BasicEnemyController& e = enemy({0.0f, 0.52f});
        steps(2);
        const float x = aliveX(e);
        // The pair is the damage and the attacker's x. An offset of −1 puts the attacker on the
        // left, so the push goes right.
        e.object().ask("Damage", FloatPair{5.0f, x + k.attackerOffset});
        EXPECT_EQ(e.currentState, State::Knockback);
        EXPECT_FLOAT_EQ(e.currentHealth, 15.0f);
        EXPECT_EQ(aliveVelocity(e), (Vec2{6.0f * k.pushSign, 3.0f}));
        EXPECT_TRUE(e.aliveAnim->getBool("Knockback"));
    }
    EXPECT_EQ(made["Hit"], 3);
}

TEST_F(PatrollingEnemy, AHitDuringAKnockbackRestartsIt) {
    floor();
    BasicEnemyController& e = enemy({0.0f, 0.52f});
    steps(2);
    e.Damage(FloatPair{5.0f, -10.0f});
    runSeconds(0.1, kStepSec);
    e.Damage(FloatPair{5.0f, 10.0f});
    EXPECT_EQ(aliveVelocity(e).x, -6.0f) << "the second push, from the other side";
    runSeconds(0.14, kStepSec);
    EXPECT_EQ(e.currentState, State::Knockback) << "0.24 s after the first hit, 0.14 s after the second";
    // Now 0.22 s after the second hit, past the duration of 0.2 s.
    runSeconds(0.08, kStepSec);
    EXPECT_EQ(e.currentState, State::Moving);
    EXPECT_FALSE(e.aliveAnim->getBool("Knockback"));
}

TEST_F(PatrollingEnemy, TheHitThatLeavesExactlyNoHealthKillsAndLeavesChunksAndBlood) {
    floor();
    BasicEnemyController& e = enemy({0.0f, 0.52f});
    steps(2);
    // Taken before the hits, since `e` may not be used once the step below has removed the enemy.
    const ObjectRef root = &e.object();
    e.Damage(FloatPair{10.0f, -1.0f});
    EXPECT_EQ(e.currentState, State::Knockback);
    // 20 − 10 − 10 is exactly 0, so zero health already counts as dead. The killing hit makes
    // sparks like the first, which gives two.
    e.Damage(FloatPair{10.0f, -1.0f});
    EXPECT_EQ(made["Chunks"], 1);
    EXPECT_EQ(made["Blood"], 1);
    EXPECT_EQ(made["Hit"], 2);
    steps(1);
    EXPECT_FALSE(root) << "the enemy is removed at once";
}

TEST_F(PatrollingEnemy, HitSparksTurnARandomWayAndRemoveThemselvesAtTheirEnd) {
    floor();
    BasicEnemyController& e = enemy({0.0f, 0.52f});
    steps(2);
    e.Damage(FloatPair{1.0f, 0.0f});
    ASSERT_NE(lastMade, nullptr);
    const float angle = lastMade->transform().localEulerDegrees().z;
    // Wide enough for an angle reported either from −180 to 180 or from 0 to 360.
    EXPECT_GE(angle, -180.0f);
    EXPECT_LE(angle, 360.0f);
    EXPECT_FLOAT_EQ(lastMade->transform().position().x, aliveX(e));
    // The fixture's templates are bare objects, so the controller is added here and its
    // end-of-animation call is made by hand.
    ParticleController& p = lastMade->addComponent<ParticleController>();
    const ObjectRef spark = lastMade;
    p.FinishAnim();
    steps(1);
    EXPECT_FALSE(spark);
}

class CombatDummy : public EnemyFixture {
protected:
    CombatDummy() {
        SceneObject& her = at("Player", {-2.0f, 0.0f, 0.0f});
        heroine = &her.addComponent<PlayerController>();
    }
    CombatDummyController& dummy(bool applyKnockback = true) {
        SceneObject& root = at("Dummy", {0, 1, 0});
        for (const char* part : {"Alive", "Broken Top", "Broken Bottom"}) {
            SceneObject& o = at(part, {0, 1, 0}, &root);
            // Without gravity the velocities stay exactly as a hit sets them, and the tests can
            // compare them for equality.
            o.addComponent<PhysicsBody>().setGravityScale(0.0f);
            o.addComponent<BoxCollider>().setSize({0.5f, 0.5f});
        }
        animate(*root.findChild("Alive"));
        auto& d = root.addComponent<CombatDummyController>();
        d.maxHealth = 30.0f;
        d.knockbackSpeedX = 3.0f;
        d.knockbackSpeedY = 2.0f;
        d.knockbackDuration = 0.2f;
        d.knockbackDeathSpeedX = 5.0f;
        d.knockbackDeathSpeedY = 6.0f;
        d.deathTorque = 2.0f;
        d.applyKnockback = applyKnockback;
        d.hitParticle = TemplateId{"Hit"};
        // The parts are not handed to the controller, which has to find them itself; this frame
        // lets it do so and hide the halves before a hit comes.
        steps(1);
        return d;
    }
    PlayerController* heroine = nullptr;
};

TEST_F(CombatDummy, ItStartsWholeAndRecoilsTheWaySheFacesNotAwayFromHer) {
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        CombatDummyController& d = dummy();
        EXPECT_TRUE(d.aliveGO->activeSelf());
        EXPECT_FALSE(d.brokenTopGO->activeSelf());
        EXPECT_FALSE(d.brokenBotGO->activeSelf());
        heroine->facingDirection = facing;  // she stands on its left either way
        d.object().ask("Damage", FloatPair{10.0f, -2.0f});
        // Just the sideways part takes her facing: (3, 2) for 1 and (−3, 2) for −1.
        EXPECT_EQ(d.rbAlive->velocity(), (Vec2{3.0f * facing, 2.0f}));
        EXPECT_EQ(d.playerOnLeft, facing == 1);
        EXPECT_EQ(d.aliveAnim->getBool("playerOnLeft"), facing == 1);
        EXPECT_TRUE(d.aliveAnim->getBool("damage"));
        EXPECT_TRUE(d.knockback);
        runSeconds(0.22, kStepSec);
        EXPECT_FALSE(d.knockback);
        EXPECT_FLOAT_EQ(d.rbAlive->velocity().x, 0.0f);
        scene().remove(d.object());  // each case its own dummy
        steps(1);
    }
}

TEST_F(CombatDummy, TheLastHitBreaksItWithNoRecoilFirst) {
    CombatDummyController& d = dummy();
    heroine->facingDirection = -1;
    d.Damage(FloatPair{10.0f, 0.0f});
    d.Damage(FloatPair{10.0f, 0.0f});
    // Clears what the second hit left, so that any speed found below would come from the breaking
    // hit.
    d.rbAlive->setVelocity({0, 0});
    d.Damage(FloatPair{10.0f, 0.0f});
    EXPECT_FALSE(d.aliveGO->activeSelf());
    EXPECT_TRUE(d.brokenTopGO->activeSelf());
    EXPECT_TRUE(d.brokenBotGO->activeSelf());
    EXPECT_EQ(d.rbAlive->velocity(), (Vec2{0, 0})) << "no recoil on the breaking hit";
    // The halves fly apart because their speeds differ: the bottom one gets the plain recoil (3,
    // 2), the top one the death speeds (5, 6), both with x turned by her facing of −1.
    EXPECT_EQ(d.rbBrokenBot->velocity(), (Vec2{-3.0f, 2.0f}));
    EXPECT_EQ(d.rbBrokenTop->velocity(), (Vec2{-5.0f, 6.0f}));
    // A torque changes the spin only when the physics next steps.
    steps(1);
    EXPECT_GT(d.rbBrokenTop->angularVelocity(), 0.0f) << "spun against her facing";
    EXPECT_EQ(made["Hit"], 3);
}

TEST_F(CombatDummy, WithoutKnockbackItOnlyFlashesUntilItBreaks) {
    CombatDummyController& d = dummy(false);
    d.Damage(FloatPair{10.0f, 0.0f});
    EXPECT_FALSE(d.knockback);
    EXPECT_EQ(d.rbAlive->velocity(), (Vec2{0, 0}));
    EXPECT_TRUE(d.aliveAnim->getBool("damage"));
    // 30 − 10 − 25 is below zero, so overshooting breaks it just as landing on zero does.
    d.Damage(FloatPair{25.0f, 0.0f});
    EXPECT_FALSE(d.aliveGO->activeSelf());
}

}  // namespace
}  // namespace deeplight::test
