// The level's run: game time counted frame by frame and not while paused,
// the speed assist's clock, and what the exit writes (the records the run
// beats and the run's time), once.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/GamePause.h"
#include "flow/LevelRecord.h"
#include "flow/LevelRunTracker.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/system/RecordingBackend.h"

namespace deeplight::test {
namespace {

// Runs a tracker in a small test scene: a test sets the preferences, calls `track`, advances a
// known number of frames and compares the tracker's seconds, its result and the stored records.
// Sixty steps make one second, so expected times follow from the step counts. Preferences that
// must hold from the start of the run are set before `track`, since the tracker starts inside it.
class LevelRunTrackerTest : public FlowFixture {
protected:
    LevelRunTrackerTest() { RecordingBackend::install(engine()); }
    LevelRunTracker& track() {
        auto& tracker = make("RunTracker").addComponent<LevelRunTracker>();
        step();  // starts it
        return tracker;
    }
    const std::string& level() { return engine().scenes().activeName(); }
};

TEST_F(LevelRunTrackerTest, TheTimerCountsGameTimeAndStopsWhilePaused) {
    prefs().setInt("opt.speedrunTimer", 1);
    LevelRunTracker& run = track();
    // The tests compare differences from here, so the frame already spent in `track` does not
    // matter.
    const double atStart = run.levelSeconds();
    step(60);
    EXPECT_NEAR(run.levelSeconds() - atStart, 1.0, 1e-4);
    pauseGame(engine());
    step(120);
    EXPECT_NEAR(run.levelSeconds() - atStart, 1.0, 1e-4) << "a paused game's frames add nothing";
    resumeGame(engine());
    step(30);
    // 60 + 30 running frames make 1.5 s; had the 120 paused ones counted, it would be 3.5 s.
    EXPECT_NEAR(run.levelSeconds() - atStart, 1.5, 1e-4);
}

TEST_F(LevelRunTrackerTest, TheSpeedAssistSlowsTheClockInPlayAndAfterAPause) {
    prefs().setInt("opt.gameSpeed", 60);
    LevelRunTracker& run = track();
    // The option is a percentage: 60 becomes a time scale of 0.6.
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 0.6f);
    const double atStart = run.levelSeconds();
    step(60);
    EXPECT_NEAR(run.levelSeconds() - atStart, 0.6, 1e-4) << "a second of real play is 0.6 s of game time";
    pauseGame(engine());
    resumeGame(engine());
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 0.6f) << "resuming keeps the assist's speed";
}

TEST_F(LevelRunTrackerTest, TheExitWritesTheRecordAndTheRunTimeOnce) {
    prefs().setInt("run.timeMs", 10000);
    prefs().setInt("ilesmierci", 7);
    prefs().setInt("opt.noShake", 1);
    LevelRunTracker& run = track();
    // The counter runs on across levels, so the run's deaths are the difference from its value at
    // the start: 9 - 7 = 2.
    prefs().setInt("ilesmierci", 9);  // two deaths on the way
    step(120);
    run.finish();
    const int timeMs = run.result().timeMs;
    // 120 frames are 2000 ms; the tolerance leaves room for the one frame spent in `track`.
    EXPECT_NEAR(timeMs, 2000, 20);
    EXPECT_EQ(run.result().deaths, 2);
    // No record exists for this scene yet, so any result improves all three fields.
    EXPECT_EQ(run.improved(), kRecordTime | kRecordDeaths | kRecordDark);
    const LevelRecord record = readRecord(prefs(), level());
    EXPECT_EQ(record.timeMs, timeMs);
    EXPECT_EQ(record.deaths, 2);
    EXPECT_EQ(record.assisted, kRecordTime | kRecordDeaths | kRecordDark) << "finished with an assist on";
    EXPECT_EQ(prefs().getInt("run.timeMs"), 10000 + timeMs);

    step(60);  // the exit's closing sequence: the clock stays stopped
    run.finish();
    EXPECT_EQ(run.result().timeMs, timeMs);
    EXPECT_EQ(prefs().getInt("run.timeMs"), 10000 + timeMs) << "a second call adds nothing";
}

TEST_F(LevelRunTrackerTest, ASlowerRunLeavesTheBestTimeAndTheResultSaysWhatTheBestIs) {
    // Zero deaths and zero darkness cannot be strictly beaten, and about 1000 ms is slower than
    // 500, so no field can improve.
    improveRecord(prefs(), level(), {500, 0, 0, 0});
    LevelRunTracker& run = track();
    step(60);
    run.finish();
    EXPECT_EQ(run.improved(), 0);
    EXPECT_EQ(readRecord(prefs(), level()).timeMs, 500);
    run.showResult();
    const SceneObject* result = scene().find("Result");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->activeSelf());
}

}  // namespace
}  // namespace deeplight
