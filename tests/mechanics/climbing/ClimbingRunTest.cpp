// The recorded run of climbing_test: she climbs the ladder onto the ledge,
// walks into the rope and climbs it to the high platform, drops into the
// wall-jump area and slides down the wall, and stops in the end zone. The
// landing dust shows on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "mechanics/SceneRun.h"
#include "mechanics/climbing/RopeBuilder.h"
#include "platform/physics/HingeJoint.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

using K = KeyCode;

class ClimbingRun : public SceneRunFixture {
protected:
    PlayerController& heroine() { return *scene().find("Player")->getComponent<PlayerController>(); }

    /// The scripted player of the recorded run: one leg after another, each
    /// holding its keys until she is where the leg ends.
    std::vector<KeyCode> keysFor(int) {
        const Vec2 p = at("Player");
        switch (leg) {
            case 0:  // to the foot of the ladder: let go early, she runs on a little
                if (p.x > kLetGoForLadder) ++leg;
                return {K::RightArrow};
            case 1:  // up the ladder, above the ledge
                if (p.y > 7.2f) ++leg;
                return {K::UpArrow};
            case 2:  // along the ledge and down to the floor, into the rope
                if (p.x > 13.75f) ++leg;
                return {K::RightArrow};
            case 3:  // jump into the rope and climb it
                if (p.y > 11.2f) ++leg;
                return {K::UpArrow, K::Space};
            case 4:  // over to the high platform and off its end, into the wall-jump area
                if (p.x > 21.0f) ++leg;
                return {K::RightArrow};
            case 5:  // pressed against the wall she slides down it to the floor
                if (++waited > 30 && heroine().isGrounded) ++leg;
                return {K::RightArrow};
            case 6:  // back into the end zone: let go early, she runs on a little
                if (p.x < 23.3f) ++leg;
                return {K::LeftArrow};
            default:  // and stands there
                ++leg;
                return {};
        }
    }
    static constexpr float kLetGoForLadder = 4.4f;
    int leg = 0;
    int waited = 0;
};

TEST_F(ClimbingRun, TheRopeHangsItsLinksOneBelowTheOther) {
    ASSERT_TRUE(engine->scenes().openNow("climbing_test")) << engine->scenes().lastError();
    step(2);
    auto* rope = scene().find("Rope")->getComponent<RopeBuilder>();
    ASSERT_NE(rope, nullptr);
    ASSERT_EQ(rope->links().size(), std::size_t(rope->count));
    EXPECT_EQ(rope->links()[0]->getComponent<HingeJoint>()->connectedAnchor(), Vec2(0.0f, 0.0f));
    for (std::size_t i = 1; i < rope->links().size(); ++i) {
        EXPECT_EQ(rope->links()[i]->getComponent<HingeJoint>()->connectedAnchor(), Vec2(0.0f, -rope->length));
    }
    const Vec3 bottom = rope->links().back()->transform().position();
    EXPECT_NEAR(bottom.y, 13.0f - rope->length * float(rope->count - 1), 0.05f);
}

/// What the run went through, watched frame by frame.
struct ClimbLog {
    float highestOnTheLadder = 0.0f;
    bool stoodOnTheLedge = false;
    float highestOnTheRope = 0.0f;
    bool swungTheRope = false;
    bool stoodOnThePlatform = false;
    bool slidDownTheWall = false;
    bool sawTheWallJumpMarker = false;
    int dustPuffs = 0;
    bool dustShown = false;
};

TEST_F(ClimbingRun, TheRecordedRunClimbsEverythingAndEndsInTheEndZone) {
    ClimbLog log;
    play("climbing_test", [&](int) {
        PlayerController& pc = heroine();
        const Vec2 p = at("Player");
        if (p.x > 6.0f && p.x < 7.0f) log.highestOnTheLadder = std::max(log.highestOnTheLadder, p.y);
        log.stoodOnTheLedge |= pc.isGrounded && p.x > 7.0f && p.x < 11.0f && p.y > 6.0f;
        if (p.x > 13.5f && p.x < 15.5f) log.highestOnTheRope = std::max(log.highestOnTheRope, p.y);
        log.swungTheRope |= std::abs(at("Rope/Link19").x - 14.5f) > 0.5f;
        log.stoodOnThePlatform |= p.x > 16.0f && p.x < 20.0f && p.y > 10.0f && p.y < 11.5f;
        log.slidDownTheWall |= pc.isWallSliding && p.x > 23.0f;
        log.sawTheWallJumpMarker |= scene().find("WallJumpArea")->findChild("Marker")->activeSelf();
        const bool dust = scene().find("Dust")->activeSelf();
        if (dust && !log.dustShown) ++log.dustPuffs;
        log.dustShown = dust;
    });
    EXPECT_GT(log.highestOnTheLadder, 7.0f) << "up the ladder above the ledge";
    EXPECT_TRUE(log.stoodOnTheLedge);
    EXPECT_GT(log.highestOnTheRope, 11.0f) << "up the rope above the platform";
    EXPECT_TRUE(log.swungTheRope);
    EXPECT_TRUE(log.stoodOnThePlatform);
    EXPECT_TRUE(log.slidDownTheWall);
    EXPECT_TRUE(log.sawTheWallJumpMarker);
    EXPECT_GE(log.dustPuffs, 3) << "a puff at each landing";
    // She stands in the end zone, alive, and the area's marker is gone.
    const Vec2 end = at("End");
    EXPECT_NEAR(at("Player").x, end.x, 1.0f);
    EXPECT_NEAR(at("Player").y, 1.79f, 0.05f);
    EXPECT_TRUE(heroine().isGrounded);
    EXPECT_FALSE(heroine().death);
}

/// Writes tests/replays/climbing_test.replay from the scripted player above.
/// Run it by hand after a deliberate change of the heroine, the mechanics or
/// the level (DEEPLIGHT_TRACE=1 prints where she goes):
///   build/tests/tests_mechanics --gtest_also_run_disabled_tests --gtest_filter='ClimbingRun.DISABLED*'
TEST_F(ClimbingRun, DISABLED_RecordTheReplay) {
    record("climbing_test", [&](int f) {
        if (std::getenv("DEEPLIGHT_TRACE") && f % 10 == 0) {
            const Vec2 p = at("Player");
            std::printf("%d leg %d  %.2f %.2f\n", f, leg, p.x, p.y);
        }
        return keysFor(f);
    }, [&] { return leg > 60; }, 3000);
}

}  // namespace
}  // namespace deeplight::test
