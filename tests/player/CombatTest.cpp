// The heroine's melee blow: the press it remembers, the alternating swings,
// the hit circle, and the two small companions (_fight_hit, _fight_destroy).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/PhysicsTestSupport.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "player/PlayerCombatController.h"
#include "player/PlayerTypes.h"
#include "player/_fight_destroy.h"
#include "player/_fight_hit.h"
#include "support/SceneFixture.h"

namespace deeplight::test {
namespace {

// Drives the heroine's melee attack from the V key to the damage an enemy receives. A press
// reaches PlayerCombatController, which starts a swing and mirrors its state in the Animator's
// bools. No animation clip plays here, so the tests make the animation's calls themselves:
// CheckAttackHitBox lands the blow and FinishAttack1 ends the swing. Damage then arrives at a
// DamageProbe on the enemy's root. The last two tests cover the small companions, which run on
// timers of their own.
constexpr int kDamageableLayer = 12;
// Links the controller registered in the fixture with the Animators that refer to it by this name.
constexpr const char* kController = "test/fighter";

/// Stands in for an enemy root: writes down every "Damage" it hears.
struct DamageProbe : Component {
    std::vector<FloatPair> hits;
    void Damage(const OpArg& arg) {
        // get_if gives null when the argument holds another type, so a call with the wrong payload
        // leaves hits empty and the size checks fail.
        if (const FloatPair* d = std::get_if<FloatPair>(&arg)) hits.push_back(*d);
    }
    static void describe(TypeBuilder<DamageProbe>& t) { t.operation("Damage", &DamageProbe::Damage); }
};

// Declares the four bools, starting as false, and a single state without transitions. Nothing in
// it can end a swing, so the tests decide when that happens.
AnimatorController fighterController() {
    AnimatorController c;
    for (const char* b : {"canAttack", "attack1", "firstAttack", "isAttacking"}) {
        c.parameters.push_back({b, ParameterKind::Bool, 0.0});
    }
    c.states.push_back(AnimatorState{"idle"});
    return c;
}

class Combat : public SceneFixture {
protected:
    Combat() {
        registerPlayerTypes(ComponentRegistry::global());
        // The registry is global and outlives the fixture, while this constructor runs for each
        // test, so the probe is added only the first time.
        if (!ComponentRegistry::global().find("DamageProbe")) ComponentRegistry::global().add<DamageProbe>("DamageProbe");
        std::string error;
        engine().animations().addController(kController, fighterController(), error);
    }

    /// The heroine at `at` with her hit circle 1 unit in front of her.
    PlayerCombatController& heroine(Vec2 at = {0, 0}, bool enabled = true) {
        SceneObject& her = make("Player");
        place(her, at);
        her.addComponent<Animator>().controller = kController;
        SceneObject& box = make("HitBox", &her);
        box.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
        auto& c = her.addComponent<PlayerCombatController>();
        // The fields are filled in before the first step, so that the controller starts with them;
        // canAttack in the Animator follows from combatEnabled.
        c.combatEnabled = enabled;
        c.inputTimer = 0.2f;
        c.attack1Radius = 0.8f;
        c.attack1Damage = 10.0f;
        c.attack1HitBoxPos = &box;
        // A bit mask of layers, not a layer number: bit 12 is set, so a collider on layer 8 does
        // not match.
        c.whatIsDamageable = 1u << kDamageableLayer;
        step();
        return c;
    }
    /// An enemy root with a damageable child collider at `at`.
    DamageProbe& enemy(std::string name, Vec2 at, int layer = kDamageableLayer) {
        // The collider sits on the child and the probe on the root, so a hit has to be passed up
        // from the body it touched.
        SceneObject& root = make(std::move(name));
        SceneObject& body = make("Alive", &root);
        body.setLayer(layer);
        staticBox(body, at, {0.5f, 0.5f});
        return root.addComponent<DamageProbe>();
    }
    void holdV(bool down) { engine().input().setKey(KeyCode::V, down); }
    // Ends with the key released but without a frame after it, so the release reaches the game
    // only with the next step.
    void tapV() {
        holdV(true);
        step();
        holdV(false);
    }
    Animator& anim(PlayerCombatController& c) { return *c.anim.get(); }
};

TEST_F(Combat, DisabledCombatIgnoresTheKeyAndSaysSoToTheAnimator) {
    PlayerCombatController& c = heroine({0, 0}, false);
    EXPECT_FALSE(anim(c).getBool("canAttack"));
    tapV();
    EXPECT_FALSE(c.isAttacking);
    EXPECT_FALSE(anim(c).getBool("attack1"));
}

TEST_F(Combat, SwingsAlternateAndEachEndsAtTheAnimationsCall) {
    PlayerCombatController& c = heroine();
    EXPECT_TRUE(anim(c).getBool("canAttack"));
    // The flag has to go true, false, true: each swing flips which of the two is played.
    for (bool first : {true, false, true}) {
        tapV();
        EXPECT_TRUE(c.isAttacking);
        EXPECT_TRUE(anim(c).getBool("attack1"));
        EXPECT_TRUE(anim(c).getBool("isAttacking"));
        EXPECT_EQ(anim(c).getBool("firstAttack"), first);
        c.FinishAttack1();
        EXPECT_FALSE(anim(c).getBool("attack1"));
        EXPECT_FALSE(anim(c).getBool("isAttacking"));
        step();
        EXPECT_FALSE(c.isAttacking) << "a finished swing with no press waiting starts nothing";
    }
    EXPECT_TRUE(engine().log().contains("atak"));
    EXPECT_TRUE(engine().log().contains("finish ataku"));
}

TEST_F(Combat, APressDuringASwingWaitsInputTimerAndNoLonger) {
    struct Case {
        double endAfterSec;  // from the second press to the swing's end
        bool chains;
    };
    // inputTimer is 0.2 s, so presses 0.1 and 0.18 s old still count when the swing ends, while
    // those of 0.25 and 0.5 s have expired.
    for (const Case& k : {Case{0.1, true}, Case{0.18, true}, Case{0.25, false}, Case{0.5, false}}) {
        SCOPED_TRACE(k.endAfterSec);
        // Reopens the scene so that each case starts with a new heroine, whose first swing has
        // firstAttack true.
        engine().scenes().openNow("test");
        PlayerCombatController& c = heroine();
        tapV();
        ASSERT_TRUE(c.isAttacking);
        tapV();  // during the swing
        EXPECT_TRUE(c.gotInput);
        // One frame short, because the step after FinishAttack1 adds the last one; the press is
        // then as old as the case says when the controller looks at it.
        runSeconds(k.endAfterSec - kFrameSec);
        c.FinishAttack1();
        step();
        EXPECT_EQ(c.isAttacking, k.chains);
        // A chained swing is the second one and turns the flag to false. Without a chain it keeps
        // the value from the first swing.
        EXPECT_EQ(anim(c).getBool("firstAttack"), !k.chains);
    }
}

TEST_F(Combat, HoldingVChainsSwingsTheFrameAfterEachEnds) {
    PlayerCombatController& c = heroine();
    // The key stays down, so there is no second press. The swing after FinishAttack1 must come
    // from the key being held.
    holdV(true);
    step();
    ASSERT_TRUE(c.isAttacking);
    step(5);
    c.FinishAttack1();
    step();
    EXPECT_TRUE(c.isAttacking);
    EXPECT_FALSE(anim(c).getBool("firstAttack"));
}

TEST_F(Combat, OneBlowGivesEveryTargetInTheCircleTheFullDamage) {
    // The hit circle's centre is 1 in front of her, at (3, 0), with radius 0.8. A and B lie around
    // it on either side, Far is well outside, and OtherLayer sits right at the centre so that only
    // its layer can spare it.
    PlayerCombatController& c = heroine({2.0f, 0.0f});
    DamageProbe& a = enemy("A", {3.2f, 0.3f});
    DamageProbe& b = enemy("B", {2.8f, -0.3f});
    DamageProbe& far = enemy("Far", {6.0f, 0.0f});
    DamageProbe& other = enemy("OtherLayer", {3.0f, 0.0f}, 8);
    step();
    c.CheckAttackHitBox();
    ASSERT_EQ(a.hits.size(), 1u);
    ASSERT_EQ(b.hits.size(), 1u);
    // The second number is 2, her own x, and not the 3 of the circle's centre.
    EXPECT_EQ(a.hits[0], (FloatPair{10.0f, 2.0f})) << "the damage and her x";
    EXPECT_EQ(b.hits[0], a.hits[0]);
    EXPECT_TRUE(far.hits.empty());
    EXPECT_TRUE(other.hits.empty()) << "only the damageable layers are hit";
    EXPECT_TRUE(engine().log().contains("Dostał hita"));
}

TEST_F(Combat, ABlowOnNothingStillLogsAndHarmsNobody) {
    PlayerCombatController& c = heroine();
    c.CheckAttackHitBox();
    EXPECT_TRUE(engine().log().contains("Dostał hita"));
    // The details are filled in even when no target was found.
    EXPECT_EQ(c.attackDetails, (FloatPair{10.0f, 0.0f}));
}

TEST_F(Combat, TheSimpleTriggerHoldsAttack1ForAFifthOfARealSecondEvenWhilePaused) {
    SceneObject& o = make("Fighter");
    Animator& a = o.addComponent<Animator>();
    a.controller = kController;
    o.addComponent<_fight_hit>().animacja = &a;
    step();
    // Game time now stands still, so a wait counted in it would never end; attack1 can drop only
    // if the wait uses real time.
    engine().clock().setTimeScale(0.0f);
    tapV();
    EXPECT_TRUE(a.getBool("attack1"));
    runSeconds(0.15);
    EXPECT_TRUE(a.getBool("attack1"));
    runSeconds(0.1);
    EXPECT_FALSE(a.getBool("attack1"));
}

TEST_F(Combat, AShortLivedEffectGoesAfterAFifthOfASecond) {
    SceneObject& spark = make("Spark");
    spark.addComponent<_fight_destroy>();
    // A weak reference, because the plain reference to the object must not be used once it is
    // destroyed. It still holds after 0.15 s and reads as empty after 0.25 s.
    const ObjectRef ref = &spark;
    runSeconds(0.15);
    EXPECT_TRUE(ref);
    runSeconds(0.1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace deeplight::test
