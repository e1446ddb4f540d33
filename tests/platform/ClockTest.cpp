// Physics steps per frame and the clock's game and real time.
#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace deeplight {
namespace {

// Feeds a clock frame lengths and checks how many fixed physics steps it hands out and what its
// game and real times read. Each frame goes through beginFrame() first; steps are then taken from
// the game time gathered so far, and a begin/end pair around a step switches deltaTime() to the
// step's length.
TEST(ClockTest, PhysicsStepsPerFrame) {
    struct Case {
        const char* name;
        float timeScale;
        float frameSec;
        int frames;
        int expectedSteps;
    };
    // Expected steps are scaled time over a 0.02 s step: 100 frames * 0.02 s * 0.5 = 1 s, so 50
    // steps. The 0.25 s frame holds 12 steps, but the limit leaves 8.
    const Case cases[] = {
        {"paused", 0.0f, 1.0f / 60, 120, 0},
        {"60 Hz for one second", 1.0f, 1.0f / 60, 60, 50},
        {"exact step frames", 1.0f, 0.02f, 10, 10},
        {"144 Hz for one second", 1.0f, 1.0f / 144, 144, 50},
        {"one long frame catches up at most 8", 1.0f, 0.25f, 1, 8},
        {"half speed", 0.5f, 0.02f, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock clock;
        clock.setTimeScale(c.timeScale);
        int steps = 0;
        for (int f = 0; f < c.frames; ++f) {
            clock.beginFrame(c.frameSec);
            const int n = clock.takePhysicsSteps();
            EXPECT_LE(n, Clock::kMaxStepsPerFrame);
            steps += n;
        }
        // One step either way is allowed, as summed float frame times can end just short of a
        // step.
        EXPECT_NEAR(steps, c.expectedSteps, 1);
    }
}

TEST(ClockTest, RealTimeIgnoresTimeScaleGameTimeDoesNot) {
    Clock clock;
    clock.setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) clock.beginFrame(1.0f / 60);
    EXPECT_DOUBLE_EQ(clock.time(), 0.0);
    EXPECT_NEAR(clock.realTime(), 0.5, 1e-5);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_NEAR(clock.unscaledDeltaTime(), 1.0f / 60, 1e-7);
}

TEST(ClockTest, DeltaTimeInsidePhysicsStepIsTheStepTime) {
    Clock clock;
    clock.beginFrame(1.0f / 60);
    clock.beginPhysicsStep();
    EXPECT_FLOAT_EQ(clock.deltaTime(), Clock::kPhysicsStepSec);
    clock.endPhysicsStep();
    EXPECT_NEAR(clock.deltaTime(), 1.0f / 60, 1e-7);
}

}  // namespace
}  // namespace deeplight
