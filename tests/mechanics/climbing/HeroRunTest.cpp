// The recorded run of hero_test, the alternate heroine's room: she crouches
// and dashes, swims through the pool and walks out up its ramp, knocks the
// rope, dies on the first spikes before touching the checkpoint (the room
// restarts), then jumps and dashes over them, touches the checkpoint, dies on
// the second spikes and gets up where she fell, and stops in the end zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "mechanics/SceneRun.h"
#include "platform/physics/BoxCollider.h"
#include "player/HeroController.h"
#include "player/checkpoint.h"

namespace deeplight::test {
namespace {

using K = KeyCode;

class HeroRun : public SceneRunFixture {
protected:
    HeroController* hero() {
        SceneObject* o = scene().find("BOHATERKA");
        return o ? o->getComponent<HeroController>() : nullptr;
    }

    /// The scripted player: one leg after another.
    std::vector<KeyCode> keysFor(int) {
        const Vec2 p = at("BOHATERKA");
        const int t = ++inLeg;  // frames into this leg (next() starts the count again)
        auto next = [&] { ++leg; inLeg = 0; };
        switch (leg) {
            case 0:  // a few steps, then crouch while walking
                first = scene().find("BOHATERKA");
                if (p.x > 3.0f) next();
                return {K::RightArrow};
            case 1:
                if (t > 40) next();
                return {K::RightArrow, K::DownArrow};
            case 2:  // stand up and dash
                if (t > 30) next();
                return t == 10 ? std::vector<KeyCode>{K::RightArrow, K::X} : std::vector<KeyCode>{K::RightArrow};
            case 3:  // into the pool, across it and up the ramp, under the rope
                if (p.x > 14.1f) next();
                return {K::RightArrow};
            case 4:  // jump up against the rope
                if (t > 60) next();
                return t < 3 ? std::vector<KeyCode>{K::RightArrow, K::Space} : std::vector<KeyCode>{K::RightArrow};
            case 5:  // on into the first spikes: the room restarts
                if (!first) next();
                return {K::RightArrow};
            case 6:  // again, to just before the first spikes
                if (p.x > 16.9f) next();
                return {K::RightArrow};
            case 7:  // jump, and dash over them in the air
                if (t > 50) next();
                if (t < 3) return {K::RightArrow, K::Space};
                if (t >= 12 && t < 15) return {K::RightArrow, K::X};
                return {K::RightArrow};
            case 8:  // past the checkpoint into the second spikes; she gets up and walks on
                if (p.x > 23.6f) next();
                return {K::RightArrow};
            default:  // and stands in the end zone
                ++leg;
                return {};
        }
    }
    int leg = 0;
    int inLeg = 0;
    ObjectRef first;
};

/// What the run went through, watched frame by frame.
struct HeroLog {
    ObjectRef her;
    bool seenOne = false;
    int restarts = 0;
    bool crouched = false;
    bool dashed = false;
    bool swam = false;
    bool touchedTheRope = false;
    bool wasStopped = false;
    int revivals = 0;
};

TEST_F(HeroRun, TheRecordedRunGoesThroughTheRoomAndEndsInTheEndZone) {
    HeroLog log;
    play("hero_test", [&](int) {
        if (!log.her) {  // the last frame's heroine is gone: the room started again
            if (log.seenOne) ++log.restarts;
            log.her = scene().find("BOHATERKA");
            log.seenOne = true;
            log.wasStopped = false;
        }
        HeroController& h = *hero();
        log.crouched |= h.object().getComponent<BoxCollider>()->size() == HeroController::kCrouchSize;
        log.dashed |= scene().find("BOHATERKA")->findChild("Swish")->activeSelf();
        log.swam |= h.water;
        log.touchedTheRope |= scene().find("BOHATERKA")->findChild("OnRope")->activeSelf();
        if (log.wasStopped && h.canMove) ++log.revivals;
        log.wasStopped = !h.canMove;
    });
    EXPECT_TRUE(log.crouched);
    EXPECT_TRUE(log.dashed);
    EXPECT_TRUE(log.swam);
    EXPECT_TRUE(log.touchedTheRope);
    EXPECT_EQ(log.restarts, 1) << "the spikes before the checkpoint restart the room";
    EXPECT_EQ(log.revivals, 1) << "the spikes after it let her get up where she fell";
    HeroController& h = *hero();
    EXPECT_TRUE(h.enabled());
    EXPECT_TRUE(h.canMove);
    EXPECT_FALSE(h.water);
    EXPECT_EQ(h.object().getComponent<BoxCollider>()->size(), h.standingSize());
    EXPECT_TRUE(checkpoint::instance->isCheckpointActivated);
    EXPECT_NEAR(at("BOHATERKA").x, at("End").x, 0.7f);
    EXPECT_NEAR(at("BOHATERKA").y, 2.79f, 0.05f);
}

/// Writes tests/replays/hero_test.replay from the scripted player above.
/// Run it by hand after a deliberate change of the alternate heroine or the
/// room (DEEPLIGHT_TRACE=1 prints where she goes):
///   build/tests/tests_mechanics --gtest_also_run_disabled_tests --gtest_filter='HeroRun.DISABLED*'
TEST_F(HeroRun, DISABLED_RecordTheReplay) {
    record("hero_test", [&](int f) {
        if (std::getenv("DEEPLIGHT_TRACE") && f % 15 == 0) {
            const Vec2 p = at("BOHATERKA");
            HeroController* h = hero();
            std::printf("%d leg %d  %.2f %.2f water %d canMove %d jumped %.2f dashed %.2f ground %d\n", f, leg, p.x, p.y, h ? h->water : -1, h ? h->canMove : -1, h ? h->lastStep : 0.0f, h ? h->lastStepp : 0.0f, h ? h->ground : -1);
        }
        return keysFor(f);
    }, [&] { return leg > 60; }, 4000);
}

}  // namespace
}  // namespace deeplight::test
