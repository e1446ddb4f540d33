// The three kinds of delayed work and the orderings that are easy to get wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Sequence.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Drives scheduled operations, coroutine sequences and requests by name through one probe
// component, whose counters show what actually ran. The fixture registers the probe, puts it on an
// object named "w" and advances one frame before the test body starts. A test then queues work on
// the probe, advances the engine with step or runSeconds, and compares the counters or the sizes
// of the engine's scheduler and sequence lists. The strings given to schedule and ask are matched
// against the names registered in describe, so the two must stay in step.
struct Worker : Component {
    int scheduledRuns = 0;
    int sequenceSteps = 0;
    int damageCalls = 0;
    FloatPair lastDamage{0, 0};
    bool cancelSelfWhenRun = false;

    void DoSomething() {
        ++scheduledRuns;
        // Runs while the scheduler is serving this very entry, so it cancels the running repeat as
        // well as entries still waiting in the same pass.
        if (cancelSelfWhenRun) cancelAllScheduled();
    }
    void Damage(const OpArg& arg) {
        ++damageCalls;
        // An argument of another type yields null here: the call is still counted, but lastDamage
        // keeps its old value.
        if (auto* p = std::get_if<FloatPair>(&arg)) lastDamage = *p;
    }
    Sequence gameTimeSteps(double wait) {
        // Has no exit of its own, so it counts until its sequences are stopped or its object is
        // deactivated or removed.
        for (;;) {
            co_await waitGame(wait);
            ++sequenceSteps;
        }
    }
    Sequence realTimeOnce(double wait) {
        co_await waitReal(wait);
        ++sequenceSteps;
    }
    Sequence deactivateSelf() {
        co_await nextFrame();
        ++sequenceSteps;
        object().setActive(false);  // ends this very sequence
        co_await nextFrame();
        ++sequenceSteps;  // never reached
    }
    static void describe(TypeBuilder<Worker>& t) {
        t.operation("DoSomething", &Worker::DoSomething).operation("Damage", &Worker::Damage);
    }
};

class DelayedWorkTest : public test::SceneFixture {
protected:
    DelayedWorkTest() {
        ComponentRegistry::global().add<Worker>("TestWorker");
        worker = &make("w").addComponent<Worker>();
        step(1);
    }
    Worker* worker = nullptr;
};

TEST_F(DelayedWorkTest, DeactivationStopsSequencesButNotScheduledOperations) {
    worker->schedule("DoSomething", 0.5f);
    worker->startSequence(worker->gameTimeSteps(0.25));
    // Passes the first wait at 0.25 s but neither the second at 0.5 s nor the operation due at 0.5
    // s, so both are pending at the switch-off.
    runSeconds(0.3);
    EXPECT_EQ(worker->sequenceSteps, 1);
    worker->object().setActive(false);
    runSeconds(0.5);
    EXPECT_EQ(worker->scheduledRuns, 1) << "a scheduled operation runs while its object is inactive";
    EXPECT_EQ(worker->sequenceSteps, 1) << "a timed sequence ends when its object is deactivated";
    worker->object().setActive(true);
    runSeconds(1.0);
    EXPECT_EQ(worker->sequenceSteps, 1) << "reactivation does not revive it";
}

TEST_F(DelayedWorkTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsRunOn) {
    struct Case {
        const char* name;
        bool realTime;
        int stepsAfterTwoPausedSeconds;
    };
    for (const Case c : {Case{"game", false, 0}, Case{"real", true, 1}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one worker, and the endless game-time sequence of the first would
        // otherwise go on counting in the second.
        worker->stopAllSequences();
        worker->sequenceSteps = 0;
        step(1);
        if (c.realTime) worker->startSequence(worker->realTimeOnce(1.0));
        else worker->startSequence(worker->gameTimeSteps(1.0));
        engine().clock().setTimeScale(0.0f);
        runSeconds(2.0);
        EXPECT_EQ(worker->sequenceSteps, c.stepsAfterTwoPausedSeconds);
        engine().clock().setTimeScale(1.0f);
    }
}

TEST_F(DelayedWorkTest, ScheduledOperationsOfRemovedOwnerNeverRun) {
    worker->schedule("DoSomething", 0.1f);
    worker->startSequence(worker->gameTimeSteps(0.05));
    // Comes before either piece of work is due; the sizes checked below show that the entries are
    // dropped, not merely skipped.
    scene().remove(worker->object());
    runSeconds(1.0);
    EXPECT_EQ(engine().scheduler().size(), 0u);
    EXPECT_EQ(engine().sequences().size(), 0u);
}

TEST_F(DelayedWorkTest, CancelFromInsideItsOwnCallbackIsSafe) {
    worker->cancelSelfWhenRun = true;
    worker->scheduleRepeating("DoSomething", 0.1f, 0.1f);
    worker->schedule("DoSomething", 0.1f);  // due in the same pass, cancelled by the first
    runSeconds(1.0);
    // One second has room for about ten repeats, so a count of 1 proves that both entries were
    // cancelled.
    EXPECT_EQ(worker->scheduledRuns, 1);
    EXPECT_FALSE(worker->isScheduled("DoSomething"));
}

TEST_F(DelayedWorkTest, RepeatingAndCancelByName) {
    worker->scheduleRepeating("DoSomething", 0.0f, 0.5f);
    // Stops short of the fourth run, due at 1.5 s.
    runSeconds(1.2);
    EXPECT_EQ(worker->scheduledRuns, 3);  // at 0, 0.5 and 1.0
    worker->cancelScheduled("DoSomething");
    runSeconds(1.0);
    EXPECT_EQ(worker->scheduledRuns, 3);
}

TEST_F(DelayedWorkTest, SequenceThatDeactivatesItsObjectEndsCleanly) {
    worker->startSequence(worker->deactivateSelf());
    step(5);
    EXPECT_EQ(worker->sequenceSteps, 1);
    EXPECT_EQ(engine().sequences().size(), 0u);
}

TEST_F(DelayedWorkTest, AskByNameWithArgumentAndIgnoredWhereMissing) {
    SceneObject& plain = make("plain");
    EXPECT_FALSE(plain.ask("Damage", FloatPair{3, 1}));
    EXPECT_TRUE(worker->object().ask("Damage", FloatPair{3.5f, -2}));
    EXPECT_EQ(worker->damageCalls, 1);
    EXPECT_FLOAT_EQ(worker->lastDamage[0], 3.5f);
    EXPECT_FLOAT_EQ(worker->lastDamage[1], -2.0f);
    worker->object().setActive(false);
    EXPECT_FALSE(worker->object().ask("Damage", FloatPair{1, 1})) << "an inactive object ignores requests";
}

TEST_F(DelayedWorkTest, UnknownOperationNameIsLoggedNotRun) {
    worker->schedule("NoSuchThing", 0.1f);
    // No frame has passed yet: the name is looked up inside schedule, not when the delay ends.
    EXPECT_TRUE(engine().log().contains("NoSuchThing"));
    EXPECT_EQ(engine().scheduler().size(), 0u);
}

}  // namespace
}  // namespace deeplight
