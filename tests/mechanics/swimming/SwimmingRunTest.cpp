// The recorded run of swimming_test: she passes the checkpoint, dives into
// the flooded shaft and waits there until her air runs out (the level
// restarts although the checkpoint was lit), then dives again, swims down,
// under the rock and up the far side before the air runs out, climbs out
// onto the far bank and stops in the end zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "mechanics/SceneRun.h"
#include "mechanics/swimming/woda.h"
#include "mechanics/swimming/woda_progressbar.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

using K = KeyCode;

class SwimmingRun : public SceneRunFixture {
protected:
    PlayerController* heroine() {
        SceneObject* o = scene().find("Player");
        return o ? o->getComponent<PlayerController>() : nullptr;
    }

    /// The scripted player: one leg after another.
    std::vector<KeyCode> keysFor(int) {
        const Vec2 p = at("Player");
        switch (leg) {
            case 0:  // past the checkpoint and into the water
                first = scene().find("Player");
                if (p.x > 8.3f) ++leg;
                return {K::RightArrow};
            case 1:  // wait under water until she drowns and the level restarts
                if (!first) ++leg;
                return {};
            case 2:  // into the water again
                if (p.x > 8.6f) ++leg;
                return {K::RightArrow};
            case 3:  // down to the passage under the rock
                if (p.y < 2.4f) ++leg;
                return {K::DownArrow};
            case 4:  // along it
                if (p.x > 15.9f) ++leg;
                return {K::RightArrow, K::DownArrow};
            case 5:  // up the far side to the surface
                if (p.y > 9.6f) ++leg;
                return {K::UpArrow};
            case 6:  // out onto the bank and into the end zone
                if (p.x > 21.8f) ++leg;
                return {K::RightArrow, K::UpArrow};
            default:  // and stand there
                ++leg;
                return {};
        }
    }
    int leg = 0;
    ObjectRef first;
};

/// What the run went through, watched frame by frame.
struct SwimLog {
    ObjectRef player;
    bool seenOne = false;
    int restarts = 0;
    int drownings = 0;
    bool drowningShown = false;
    bool putBackAtTheLightBeforeTheRestart = false;
    bool warned = false;
    float lowestBar = 1.0f;
    bool bubbles = false;
    bool underTheRock = false;
};

TEST_F(SwimmingRun, TheRecordedRunDrownsOnceThenSwimsThroughAndEndsInTheEndZone) {
    SwimLog log;
    play("swimming_test", [&](int) {
        SceneObject* her = scene().find("Player");
        if (!log.player) {  // the last frame's heroine is gone: the level started again
            if (log.seenOne) ++log.restarts;
            log.player = her;
            log.seenOne = true;
        }
        const Vec2 p = at("Player");
        const bool drowning = scene().find("DrowningOverlay")->activeSelf();
        if (drowning && !log.drowningShown) ++log.drownings;
        log.drowningShown = drowning;
        if (drowning && std::abs(p.x - at("Light1").x) < 0.01f && std::abs(p.y - at("Light1").y) < 0.01f) {
            log.putBackAtTheLightBeforeTheRestart = true;
        }
        log.warned |= scene().find("DrowningWarning")->activeSelf();
        log.lowestBar = std::min(log.lowestBar, woda_progressbar::GetHealthBarValue());
        log.bubbles |= scene().find("Water")->findChild("Bubbles")->activeSelf();
        log.underTheRock |= p.x > 11.5f && p.x < 14.5f && p.y < 4.0f;
    });
    EXPECT_EQ(log.drownings, 1);
    EXPECT_EQ(log.restarts, 1) << "drowning restarts the level";
    EXPECT_TRUE(log.putBackAtTheLightBeforeTheRestart) << "the lit checkpoint takes her back first";
    EXPECT_TRUE(log.warned);
    EXPECT_LT(log.lowestBar, 0.05f) << "the bar empties with the air";
    EXPECT_TRUE(log.bubbles);
    EXPECT_TRUE(log.underTheRock);
    // Out of the water on the far bank, in the end zone, with her land walk back.
    PlayerController* pc = heroine();
    ASSERT_NE(pc, nullptr);
    EXPECT_NEAR(at("Player").x, at("End").x, 1.0f);
    EXPECT_NEAR(at("Player").y, 8.79f, 0.05f);
    EXPECT_FALSE(pc->water);
    EXPECT_FALSE(pc->death);
    EXPECT_TRUE(pc->isGrounded);
    EXPECT_FLOAT_EQ(pc->movementSpeed, 10.0f);
    EXPECT_FALSE(scene().find("AirBar")->activeSelf());
}

/// Writes tests/replays/swimming_test.replay from the scripted player above.
/// Run it by hand after a deliberate change of the heroine, the zone or the
/// level (DEEPLIGHT_TRACE=1 prints where she goes):
///   build/tests/tests_mechanics --gtest_also_run_disabled_tests --gtest_filter='SwimmingRun.DISABLED*'
TEST_F(SwimmingRun, DISABLED_RecordTheReplay) {
    record("swimming_test", [&](int f) {
        if (std::getenv("DEEPLIGHT_TRACE") && f % 30 == 0) {
            const Vec2 p = at("Player");
            std::printf("%d leg %d  %.2f %.2f\n", f, leg, p.x, p.y);
        }
        return keysFor(f);
    }, [&] { return leg > 60; }, 8000);
}

}  // namespace
}  // namespace deeplight::test
