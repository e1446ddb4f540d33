// The camera's follow, the drone that chases and lunges, the path follower,
// the slider and the arrival logger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/PhysicsTestSupport.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "player/PlayerController.h"
#include "player/PlayerTypes.h"
#include "player/kamera.h"
#include "player/objekt_follow.h"
#include "player/testFollow.h"
#include "player/testSlider.h"
#include "player/teststop.h"
#include "support/SceneFixture.h"

namespace deeplight::test {
namespace {

/// One physics step per frame, so counts of steps and frames agree.
constexpr float kStepSec = 0.02f;
// The constructor registers the controller under this name and drone() gives the same name to each
// Animator, so both must use this constant.
constexpr const char* kDroneController = "test/drone";

class Followers : public SceneFixture {
protected:
    // The drone's controller needs the Bool "blisko", which the tests read back through the
    // Animator. One state, "fly", is enough, as no test here looks at the animation itself.
    Followers() {
        registerPlayerTypes(ComponentRegistry::global());
        AnimatorController c;
        c.parameters.push_back({"blisko", ParameterKind::Bool, 0.0});
        c.states.push_back(AnimatorState{"fly"});
        std::string error;
        engine().animations().addController(kDroneController, std::move(c), error);
    }
    void steps(int n) { step(n, kStepSec); }
    SceneObject& at(std::string name, Vec3 p) {
        SceneObject& o = make(std::move(name));
        o.transform().setPosition(p);
        return o;
    }
    /// The heroine as the drone sees her: tagged "Player", with a controller
    /// whose death flag the tests set (she is not moved by it: no body).
    PlayerController& heroine(Vec2 p) {
        SceneObject& her = at("Player", {p.x, p.y, 0});
        her.setTag("Player");
        return her.addComponent<PlayerController>();
    }
    // The Animator is added and given its controller first, so that it is there whenever
    // objekt_follow looks for it.
    objekt_follow& drone(Vec3 p, float speed = 2.0f) {
        SceneObject& o = at("Drone", p);
        o.addComponent<Animator>().controller = kDroneController;
        auto& d = o.addComponent<objekt_follow>();
        d.speed = speed;
        return d;
    }
    // Drops the depth, so that a position can be compared with a Vec2 in a single exact check.
    static Vec2 flat(const SceneObject& o) {
        const Vec3 p = o.transform().position();
        return {p.x, p.y};
    }
};

TEST_F(Followers, TheCameraClosesFourPercentOfTheGapAStepAndKeepsItsDepth) {
    SceneObject& her = at("Player", {10.0f, 5.0f, 0.0f});
    SceneObject& rig = at("CameraRig", {0.0f, 0.0f, -10.0f});
    rig.addComponent<kamera>().objectToFollow = &her;
    float gapX = 10.0f, gapY = 5.0f;
    for (int i = 0; i < 5; ++i) {
        steps(1);
        // The factor applies to what is left of the gap, not to the first 10 units: 9.6 after one
        // step, 9.216 after two. Both axes shrink alike, so the camera moves straight towards her.
        gapX *= 0.96f;
        gapY *= 0.96f;
        EXPECT_NEAR(her.transform().position().x - rig.transform().position().x, gapX, 1e-4f);
        EXPECT_NEAR(her.transform().position().y - rig.transform().position().y, gapY, 1e-4f);
        EXPECT_FLOAT_EQ(rig.transform().position().z, -10.0f);
    }
    // A rate so high that one step would overshoot lands on her instead.
    rig.getComponent<kamera>()->speed = 1000.0f;
    steps(1);
    EXPECT_FLOAT_EQ(rig.transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(rig.transform().position().z, -10.0f);
}

TEST_F(Followers, TheDroneChasesFacingHerAndCountsExactlyOneAsClose) {
    heroine({0.0f, 0.0f});
    // Starts at depth 3 on purpose: the check for z = 0 shows that the drone, unlike the camera,
    // gives up its own depth.
    objekt_follow& d = drone({-5.0f, 0.0f, 3.0f}, 2.0f);
    steps(2);  // start, then a step
    const float x = d.transform().position().x;
    EXPECT_GT(x, -5.0f);
    EXPECT_FLOAT_EQ(d.transform().position().z, 0.0f);
    EXPECT_FLOAT_EQ(d.transform().localScale().x, -1.0f) << "left of her: scale -1";
    steps(1);
    // x was read after the drone had started, so the difference covers one full chasing step: 2
    // units/s for 0.02 s is 0.04 units.
    EXPECT_NEAR(d.transform().position().x - x, 2.0f * kStepSec, 1e-5f);
    EXPECT_FALSE(d.atak);

    // She stands at the origin and 1.0 is exact in a float, so rounding cannot push the distance
    // to either side of the limit.
    d.transform().setPosition({1.0f, 0.0f, 0.0f});  // exactly 1 unit: close
    steps(1);
    EXPECT_TRUE(d.atak);
    EXPECT_TRUE(d.anima->getBool("blisko"));
    EXPECT_FLOAT_EQ(d.transform().position().x, 1.0f) << "a close drone does not chase";
}

TEST_F(Followers, TheDroneLungesOnlyAfterTwoPointTwoSecondsCloseAndNotAtExactlyOne) {
    struct Case {
        float distance;
        bool lunges;
    };
    // Both distances count as close, but only the one below 1 may end in a lunge.
    for (const Case& k : {Case{0.5f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(k.distance);
        // Opens the scene anew, so that each case has just its own heroine and drone.
        engine().scenes().openNow("test");
        heroine({0.0f, 0.0f});
        objekt_follow& d = drone({k.distance, 0.0f, 0.0f});
        // The checks at about 2.15 s and 2.25 s enclose the 2.2 s limit with 0.05 s on each side,
        // more than two steps, so the rounding of the time to whole steps does not matter.
        runSeconds(2.15, kStepSec);
        EXPECT_FLOAT_EQ(d.transform().position().x, k.distance) << "no lunge before 2.2 s";
        runSeconds(0.1, kStepSec);
        if (k.lunges) {
            // She is at x = 0, so a smaller x means that the lunge went towards her.
            EXPECT_LT(d.transform().position().x, k.distance);
        } else {
            EXPECT_FLOAT_EQ(d.transform().position().x, k.distance);
            EXPECT_FALSE(d.atak) << "the sequence that found exactly 1 unit calls the attack off";
        }
    }
}

TEST_F(Followers, WhileSheIsDeadAShownDroneWaitsAtItsStart) {
    PlayerController& her = heroine({0.0f, 0.0f});
    objekt_follow& d = drone({-5.0f, 2.0f, 0.0f});
    steps(20);
    // The drone must have left its start first, or finding it there after her death would prove
    // nothing.
    ASSERT_GT(d.transform().position().x, -5.0f);
    her.death = true;
    // More than one step is checked, as a drone that jumped back once and then chased again would
    // pass a single check.
    for (int i = 0; i < 3; ++i) {
        steps(1);
        EXPECT_EQ(flat(d.object()), (Vec2{-5.0f, 2.0f}));
    }
    her.death = false;
    steps(2);
    EXPECT_GT(d.transform().position().x, -5.0f);
}

TEST_F(Followers, TheDroneHidesTwentySecondsAfterItsFirstFarStepWithOnePendingRun) {
    heroine({0.0f, 0.0f});
    // At 1 unit/s it covers about 20 of the 500 units before it hides, so it never comes close.
    objekt_follow& d = drone({-500.0f, 0.0f, 0.0f}, 1.0f);  // far all its life
    // Counted before the drone's first step, so that the pending hide is the only addition.
    const std::size_t before = engine().scheduler().size();
    steps(200);
    EXPECT_EQ(engine().scheduler().size(), before + 1) << "one pending hide, not one per step";
    // The 200 steps took 4 s. Taking off 201 steps, 4.02 s, leaves 15.88 s to run, so this check
    // falls at about 19.88 s, and the 0.2 s after it carry the run past 20 s.
    runSeconds(19.9 - 201 * kStepSec, kStepSec);
    EXPECT_TRUE(d.object().activeSelf());
    runSeconds(0.2, kStepSec);
    EXPECT_FALSE(d.object().activeSelf());
}

TEST_F(Followers, ADroneCloseToHerAllAlongHidesWhenItsThirtySecondsRunOut) {
    heroine({0.0f, 0.0f});
    objekt_follow& d = drone({0.5f, 0.0f, 0.0f});
    d.timeLeft = 30.0f;
    // A hide after twenty seconds, as for a far drone, would already show here, so this check also
    // proves that this one was not started.
    runSeconds(29.9, kStepSec);
    EXPECT_TRUE(d.object().activeSelf());
    runSeconds(0.2, kStepSec);
    EXPECT_FALSE(d.object().activeSelf());
    EXPECT_FALSE(d.target) << "its time has run out: it lets her go";
}

TEST_F(Followers, ThePathFollowerStandsStillForItsLagThenRetracesThePath) {
    SceneObject& leader = at("Leader", {0, 0, 0});
    // Stands off the leader's line, so that any early move shows.
    SceneObject& follower = at("Follower", {-9, -9, 0});
    auto& path = leader.addComponent<testFollow>();
    path.followingMe = &follower;
    path.followDistance = 10;
    for (int i = 1; i <= 10; ++i) {
        leader.transform().setPosition({float(i), 0, 0});
        steps(1);
        EXPECT_EQ(flat(follower), (Vec2{-9.0f, -9.0f})) << "step " << i;
    }
    // The eleventh step is the first with a full lag behind it. The leader moved to x = 1 before
    // the first step, so the trail begins there and not at 0, and the list stays at ten entries.
    leader.transform().setPosition({11.0f, 0, 0});
    steps(1);
    EXPECT_EQ(flat(follower), (Vec2{1.0f, 0.0f})) << "where the leader stood ten steps before";
    EXPECT_EQ(path.storedPositions.size(), 10u);
}

TEST_F(Followers, APathFollowerSetUpWrongSaysSo) {
    SceneObject& leader = make("Leader");
    // No step is run, so both messages have to be logged while the component is being added.
    leader.addComponent<testFollow>();
    EXPECT_TRUE(engine().log().contains("The FollowingMe gameobject was not set"));
    EXPECT_TRUE(engine().log().contains("Please set distance higher then 0"));
}

TEST_F(Followers, TheSliderMovesFiveHundredTimesItsSpeedAndStopsOnTheTarget) {
    // A 3-4-5 triangle, so the distance is a whole number.
    SceneObject& goal = at("Goal", {3.0f, 4.0f, 0.0f});  // 5 units away
    SceneObject& box = at("Box", {0, 0, 0});
    auto& slide = box.addComponent<testSlider>();
    slide.target = &goal;
    slide.speed = 0.01f;  // 5 units/s
    step(1, 0.25f);
    EXPECT_NEAR(glm::length(box.transform().position()), 1.25f, 1e-4f);
    // Five steps of 1.25 units would make 6.25, so the last one has to be cut short at 5.
    step(4, 0.25f);
    EXPECT_EQ(flat(box), (Vec2{3.0f, 4.0f})) << "on the target, not past it";
}

TEST_F(Followers, TheArrivalLoggerNamesOnlyTheHeroine) {
    SceneObject& zone = make("Stop");
    staticBox(zone, {0, 0}, {2, 2}, true);
    zone.addComponent<teststop>();
    // The crate goes in first because the log keeps its lines: once she has been named, nothing
    // could be shown about the crate.
    SceneObject& crate = make("Crate");
    boxBody(crate, {0, 3});
    steps(40);
    EXPECT_FALSE(engine().log().contains("gracz"));
    SceneObject& her = make("Player");
    her.setTag("Player");
    boxBody(her, {0.5f, 3});
    steps(40);
    EXPECT_TRUE(engine().log().contains("gracz"));
}

}  // namespace
}  // namespace deeplight::test
