// The creatures and missiles: the bat's glide and death, the homing shot's
// and the thrown missile's flights and bursts, the strength creature and the
// piranha.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/EnemyFixture.h"
#include "enemies/enemy_sila.h"
#include "enemies/rzut.h"
#include "enemies/wrogNietoperz.h"
#include "enemies/wrogPirania.h"
#include "enemies/wrogStrzal.h"
#include "platform/PhysicsTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight::test {
namespace {

class Creatures : public EnemyFixture {
protected:
    /// A body that falls onto `at` and so enters a trigger there.
    SceneObject& dropOnto(std::string name, Vec2 at, std::string tag = "Untagged") {
        SceneObject& o = make(std::move(name));
        o.setTag(std::move(tag));
        // Starting 1.2 higher keeps the body clear of the trigger at first, so gravity carries it
        // in and the contact is a fresh entry.
        boxBody(o, {at.x, at.y + 1.2f}, {0.3f, 0.3f});
        return o;
    }
    /// Steps until the animator's flag or trigger is set; false after 5 s.
    bool stepUntilSet(const Ref<Animator>& anim, const char* name) {
        for (int i = 0; i < 250; ++i) {
            steps(1);
            // Taken by reference, `anim` shows the component's own field, which may still be empty
            // until that component has started.
            if (anim && anim->getBool(name)) return true;
        }
        return false;
    }
};

TEST_F(Creatures, TheBatsGlideIsAnEasedTriangleWaveOfTheClock) {
    struct Case {
        double t;
        float along;
    };
    // One way takes 3 s and a round trip 6 s, so 9 s is the far end again and 12 s the start. At
    // 0.75 s a quarter of the way has passed, which easing turns into 3 · 0.25² − 2 · 0.25³ =
    // 0.15625.
    for (const Case& k : {Case{0.0, 0.0f}, Case{1.5, 0.5f}, Case{3.0, 1.0f}, Case{4.5, 0.5f}, Case{6.0, 0.0f},
                          Case{0.75, 0.15625f}, Case{9.0, 1.0f}, Case{12.0, 0.0f}}) {
        EXPECT_NEAR(wrogNietoperz::glideFraction(k.t, 3.0f), k.along, 1e-5f) << "t = " << k.t;
    }
}

TEST_F(Creatures, APlacedBatFollowsTheWaveBetweenItsEnds) {
    SceneObject& end = at("FarEnd", {6.0f, 2.0f, 0.0f});
    SceneObject& bat = at("Bat", {0.0f, 0.0f, 0.0f});
    auto& b = bat.addComponent<wrogNietoperz>();
    b.farEnd = &end;
    runSeconds(1.5, kStepSec);
    // Half way the glide is fastest, about 3 units a second or 0.06 a frame, so the tolerance has
    // to allow for a frame either way. At the end it is nearly still and the bound can be ten
    // times tighter.
    EXPECT_NEAR(bat.transform().position().x, 3.0f, 0.1f);
    runSeconds(1.5, kStepSec);
    EXPECT_NEAR(bat.transform().position().x, 6.0f, 0.01f);
    EXPECT_NEAR(bat.transform().position().y, 2.0f, 0.01f);
}

TEST_F(Creatures, ABatDiesOneSecondAfterAnythingTouchesIt) {
    SceneObject& bat = at("Bat", {0.0f, 0.0f, 0.0f});
    staticBox(bat, {0, 0}, {0.6f, 0.4f}, true);
    auto& b = bat.addComponent<wrogNietoperz>();
    b.farEnd = &bat;  // hangs still
    b.anim = &animate(bat);
    dropOnto("Stone", {0, 0});
    // The second is counted from the frame in which `destroy` is first seen: 0.9 s later the bat
    // is still there, at 1.05 s it has gone.
    ASSERT_TRUE(stepUntilSet(b.anim, "destroy"));
    runSeconds(0.9, kStepSec);
    EXPECT_TRUE(bat.activeSelf());
    runSeconds(0.15, kStepSec);
    EXPECT_FALSE(bat.activeSelf());
    EXPECT_EQ(bat.getComponent<wrogNietoperz>(), nullptr) << "its component is gone";
}

TEST_F(Creatures, AShotClosesATenthOfTheGapEachStepAndFollowsAMovingTarget) {
    SceneObject& her = at("Target", {10.0f, 0.0f, 0.0f});
    SceneObject& shot = at("Shot", {0.0f, 0.0f, 2.0f});
    auto& s = shot.addComponent<wrogStrzal>();
    s.speed = 5.0f;  // 5 · 0.02 s = a tenth
    s.target = &her;
    steps(1);  // starts
    // Measured after the first step, so it does not matter whether the starting frame already
    // moved the shot.
    float gap = 10.0f - shot.transform().position().x;
    for (int i = 0; i < 3; ++i) {
        steps(1);
        const float now = 10.0f - shot.transform().position().x;
        EXPECT_NEAR(now, gap * 0.9f, 1e-4f);
        gap = now;
    }
    // Closing a tenth a step would still leave more than 1 of the starting depth of 2, so exactly
    // zero means the depth is not eased like the rest.
    EXPECT_FLOAT_EQ(shot.transform().position().z, 0.0f);
    her.transform().setPosition({0.0f, 8.0f, 0.0f});
    // 0.9 to the power 300 is about 2e-14, so what remains of the gap is far below the tolerance.
    steps(300);
    EXPECT_NEAR(shot.transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(shot.transform().position().y, 8.0f, 1e-3f) << "it stays on a target it reached";
}

TEST_F(Creatures, ShotAndMissileBurstHideAndFlyAgainOnTheirOwnClocks) {
    SceneObject& wall = make("Wall");
    // The wall's near face is at x = 2.5, so a box 0.3 wide is stopped with its centre near 2.35,
    // short of the goal at 5.
    staticBox(wall, {3.0f, 0.0f}, {1.0f, 4.0f});
    SceneObject& goal = at("Goal", {5.0f, 0.0f, 0.0f});
    SceneObject& sound = at("Burst", {0, 0, 0});
    sound.setActive(false);
    SceneObject& shot = at("Shot", {0.0f, 0.0f, 0.0f});
    boxBody(shot, {0.0f, 0.0f}, {0.3f, 0.3f}).setGravityScale(0.0f);
    animate(shot);
    auto& s = shot.addComponent<wrogStrzal>();
    s.speed = 5.0f;
    s.target = &goal;
    s.clip = &sound;
    SceneObject& stone = at("Stone", {0.0f, 1.0f, 0.0f});
    boxBody(stone, {0.0f, 1.0f}, {0.3f, 0.3f}).setGravityScale(0.0f);
    animate(stone);
    auto& r = stone.addComponent<rzut>();
    r.speed = 5.0f;
    r.target = &goal;
    ASSERT_TRUE(stepUntilSet(s.ani, "wybuch"));
    EXPECT_TRUE(sound.activeSelf());
    EXPECT_TRUE(r.ani->getBool("wybuch")) << "the missile flies the same way and hits with it";
    const float shotHitX = shot.transform().position().x, stoneHitX = stone.transform().position().x;
    // Counted from the hit, 0.38 and 0.42 s enclose the end of the shot's burst, and 0.52 s is
    // just past the end of the missile's.
    runSeconds(0.38, kStepSec);
    EXPECT_TRUE(shot.activeSelf());
    // Bursting, neither flies on through the wall towards the goal behind it.
    EXPECT_NEAR(shot.transform().position().x, shotHitX, 0.05f);
    EXPECT_NEAR(stone.transform().position().x, stoneHitX, 0.05f);
    runSeconds(0.04, kStepSec);
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_EQ(shot.transform().position().x, 0.0f) << "back at its start while hidden";
    EXPECT_TRUE(stone.activeSelf()) << "the missile bursts 0.5 s";
    runSeconds(0.1, kStepSec);
    EXPECT_FALSE(stone.activeSelf());
    runSeconds(0.9, kStepSec);  // 1.42 s after the hit
    EXPECT_TRUE(shot.activeSelf());
    EXPECT_FALSE(sound.activeSelf());
    EXPECT_FALSE(stone.activeSelf());
    int frames = 0;
    // 1.42 s have passed, so 2.5 s (0.5 of burst and 2 hidden) is due after 54 more frames. The
    // limit of 100 makes a missile that never returns fail the checks instead of hanging the loop.
    for (; frames < 100 && !stone.activeSelf(); ++frames) steps(1);
    EXPECT_NEAR(1.42 + frames * kStepSec, 2.5, 0.06) << "thrown again 2 s after it vanished";
    // Its first step may already have covered a tenth of the 5 units to the goal, hence 0.6 and
    // not zero.
    EXPECT_LT(stone.transform().position().x, 0.6f) << "from its start";
}

TEST_F(Creatures, AMissileTurnsItsNoseTheWayItFlies) {
    struct Case {
        Vec2 goal;  // from its start
        float headingDeg;
    };
    const Case cases[] = {{{5, 0}, 0}, {{-5, 0}, 180}, {{0, 4}, 90}, {{-3, -3}, -135}};
    std::vector<SceneObject*> missiles;
    for (int i = 0; i < 4; ++i) {
        const Vec3 start{20.0f * float(i), 0.0f, 0.0f};
        SceneObject& goal = at("Goal" + std::to_string(i), start + Vec3(cases[i].goal, 0.0f));
        SceneObject& stone = at("Stone" + std::to_string(i), start);
        stone.addComponent<rzut>().target = &goal;
        missiles.push_back(&stone);
    }
    steps(3);
    for (int i = 0; i < 4; ++i) {
        const float heading = missiles[i]->transform().eulerDegrees().z;
        // Headings a whole turn apart are equal: 225 against −135 gives 360, which `remainder`
        // brings to 0.
        EXPECT_NEAR(std::remainder(heading - cases[i].headingDeg, 360.0f), 0.0f, 0.5f) << "case " << i;
    }
}

TEST_F(Creatures, TheStrengthCreatureDiesAtTheThirdLadderHitAndGoesFiveSecondsLater) {
    SceneObject& root = at("Creature", {0, 0, 0});
    SceneObject& body = at("Body", {0, 0, 0}, &root);
    body.addComponent<CircleCollider>().setRadius(0.5f);
    body.getComponent<CircleCollider>()->setTrigger(true);
    body.addComponent<SpriteRenderer>().sprite = SpriteId{"enemies/strong"};
    SceneObject& sparks = at("Sparks", {0, 0, 0}, &root);
    sparks.setActive(false);
    animate(root);
    // The component sits on the child with the collider, but `enemy` names the root, and it is the
    // root that has to disappear in the end.
    auto& c = body.addComponent<enemy_sila>();
    c.sila = 25.0f;
    c.enemy = &root;
    c.dead = SpriteId{"enemies/strong_dead"};
    c.partikle = &sparks;
    dropOnto("Crate", {0, 0}, "crate");
    steps(60);
    EXPECT_FLOAT_EQ(c.sila, 25.0f) << "only \"drabina\" hurts it";
    double diedAt = 0.0;
    // Each rung takes 10, so 25 goes to 15, 5 and −5: the third is the first to leave nothing.
    for (int hit = 1; hit <= 3; ++hit) {
        SceneObject& bar = dropOnto("Rung", {0, 0}, "drabina");
        for (int i = 0; i < 30; ++i) {
            steps(1);
            // Zero stands for not yet dead. Just the first frame with `die` set is kept, since the
            // loop runs on after it.
            if (diedAt == 0.0 && c.animka->getBool("die")) diedAt = engine().clock().time();
        }
        EXPECT_FLOAT_EQ(c.sila, 25.0f - 10.0f * hit);
        EXPECT_EQ(c.animka->getBool("die"), hit == 3) << "hit " << hit;
        scene().remove(bar);
    }
    EXPECT_FALSE(body.getComponent<CircleCollider>()->enabled());
    EXPECT_EQ(body.getComponent<SpriteRenderer>()->sprite.name, "enemies/strong_dead");
    EXPECT_TRUE(sparks.activeSelf());
    const ObjectRef gone = &root;
    // Part of the 5 s has already gone by in the hit loop, so the wait is shortened to end 4.9 s
    // after the death; 0.15 s more makes 5.05.
    runSeconds(diedAt + 4.9 - engine().clock().time(), kStepSec);
    EXPECT_TRUE(gone);
    runSeconds(0.15, kStepSec);
    EXPECT_FALSE(gone) << "removed 5 s after it died";
}

TEST_F(Creatures, APiranhaVanishesOnlyForTheAlternateHeroine) {
    SceneObject& fish = at("Piranha", {0, 0, 0});
    staticBox(fish, {0, 0}, {0.6f, 0.4f}, true);
    auto& p = fish.addComponent<wrogPirania>();
    p.anim2 = &animate(fish);
    dropOnto("Crate", {0, 0});
    steps(60);
    EXPECT_TRUE(fish.activeSelf());
    // Both bodies keep the default tag, so it is the name that decides.
    dropOnto("BOHATERKA", {0, 0});
    steps(40);
    EXPECT_FALSE(fish.activeSelf());
    EXPECT_EQ(fish.getComponent<wrogPirania>(), nullptr);
}

TEST_F(Creatures, APiranhaWithATargetSwimsToItAndFacesItWhenNear) {
    SceneObject& goal = at("Goal", {3.0f, 0.0f, 0.0f});
    SceneObject& fish = at("Piranha", {0, 0, 0});
    auto& p = fish.addComponent<wrogPirania>();
    p.target = &goal;
    p.speed = 1.0f;
    // The swim has a steady pace, unlike the shot's: 1 s leaves a gap of 2, still far, and 2.5 s
    // leaves 0.5, near enough to flip the x scale.
    runSeconds(1.0, kStepSec);
    EXPECT_NEAR(fish.transform().position().x, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(fish.transform().localScale().x, 1.0f) << "still far: it keeps its facing";
    runSeconds(1.5, kStepSec);
    EXPECT_FLOAT_EQ(fish.transform().localScale().x, -1.0f);
}

}  // namespace
}  // namespace deeplight::test
