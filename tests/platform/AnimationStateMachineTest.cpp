// The animator's state machine: parameters, transitions, exit times,
// triggers, any-state transitions and playing states by name.
#include <functional>

#include "platform/AnimationTestFixture.h"

namespace deeplight::test {
namespace {

using Set = std::function<void(Animator&)>;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AnimationStateMachineTest : public AnimationFixture {};

struct KindCase {
    const char* label;
    ParameterKind kind;
    // One number serves all kinds: for a bool, 1 means true and 0 means false.
    double defaultValue;
    ConditionTest test;
    double threshold;
    // Runs once the controller is attached and before the single step, so its changes are what
    // that step tests.
    Set set;
    // Whether one step must end in "target".
    bool taken;
};

TEST_F(AnimationStateMachineTest, TransitionTestsEachParameterKind) {
    // Rows using this leave the parameter at its default, so the default alone decides the result.
    const Set nothing = [](Animator&) {};
    // Greater and Less are strict: 0.5 against a threshold of 0.5 does not pass. In the "equals
    // 0.1" row, 0.1f widened to double is about 0.1000000015, so a plain double comparison with
    // 0.1 would fail; the row needs float precision or a tolerance.
    const KindCase cases[] = {
        {"bool true, set true", ParameterKind::Bool, 0, ConditionTest::IsTrue, 0, [](Animator& a) { a.setBool("p", true); }, true},
        {"bool true, left false", ParameterKind::Bool, 0, ConditionTest::IsTrue, 0, nothing, false},
        {"bool false, set false", ParameterKind::Bool, 1, ConditionTest::IsFalse, 0, [](Animator& a) { a.setBool("p", false); }, true},
        {"bool false, default true", ParameterKind::Bool, 1, ConditionTest::IsFalse, 0, nothing, false},
        {"float greater, above", ParameterKind::Float, 0, ConditionTest::Greater, 0.5, [](Animator& a) { a.setFloat("p", 0.6f); }, true},
        {"float greater, at the threshold", ParameterKind::Float, 0, ConditionTest::Greater, 0.5, [](Animator& a) { a.setFloat("p", 0.5f); }, false},
        {"float greater, default above", ParameterKind::Float, 1.5, ConditionTest::Greater, 1, nothing, true},
        {"float less, below", ParameterKind::Float, 0, ConditionTest::Less, 0, [](Animator& a) { a.setFloat("p", -0.1f); }, true},
        {"float less, at the threshold", ParameterKind::Float, 0, ConditionTest::Less, 0, nothing, false},
        {"float equals 0.1", ParameterKind::Float, 0, ConditionTest::Equals, 0.1, [](Animator& a) { a.setFloat("p", 0.1f); }, true},
        {"float not equals, unchanged", ParameterKind::Float, 0, ConditionTest::NotEquals, 0, nothing, false},
        {"float not equals, changed", ParameterKind::Float, 0, ConditionTest::NotEquals, 0, [](Animator& a) { a.setFloat("p", 2.0f); }, true},
        {"int greater, above", ParameterKind::Int, 0, ConditionTest::Greater, 2, [](Animator& a) { a.setInteger("p", 3); }, true},
        {"int greater, at the threshold", ParameterKind::Int, 0, ConditionTest::Greater, 2, [](Animator& a) { a.setInteger("p", 2); }, false},
        {"int less, below", ParameterKind::Int, 5, ConditionTest::Less, 5, [](Animator& a) { a.setInteger("p", 4); }, true},
        {"int equals, equal", ParameterKind::Int, 0, ConditionTest::Equals, 3, [](Animator& a) { a.setInteger("p", 3); }, true},
        {"int equals, other", ParameterKind::Int, 0, ConditionTest::Equals, 3, [](Animator& a) { a.setInteger("p", 4); }, false},
        {"int not equals, changed", ParameterKind::Int, 0, ConditionTest::NotEquals, 0, [](Animator& a) { a.setInteger("p", -1); }, true},
        {"trigger set", ParameterKind::Trigger, 0, ConditionTest::TriggerSet, 0, [](Animator& a) { a.setTrigger("p"); }, true},
        {"trigger set, then reset", ParameterKind::Trigger, 0, ConditionTest::TriggerSet, 0,
         [](Animator& a) { a.setTrigger("p"); a.resetTrigger("p"); }, false},
        {"trigger never set", ParameterKind::Trigger, 0, ConditionTest::TriggerSet, 0, nothing, false},
    };
    int n = 0;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.label);
        AnimatorController m;
        m.parameters = {{.name = "p", .kind = c.kind, .defaultValue = c.defaultValue}};
        // No default state is named, so the machine starts in the first one listed. "target" has
        // no way out, so once entered it is still current when checked.
        m.states = {{.name = "idle"}, {.name = "target"}};
        m.transitions = {{.from = "idle", .to = "target", .conditions = {{.parameter = "p", .test = c.test, .threshold = c.threshold}}}};
        // The counter gives each case its own library name, "kinds/0", "kinds/1" and so on. The
        // machine is moved away here and built afresh on the next pass.
        Animator& a = animate(make("o"), "kinds/" + std::to_string(n++), std::move(m));
        c.set(a);
        step();
        EXPECT_EQ(a.isInState("target"), c.taken) << "in " << a.currentStateName();
    }
}

TEST_F(AnimationStateMachineTest, ParametersStartAtTheirDefaultsAndReadBack) {
    AnimatorController m;
    m.parameters = {{.name = "grounded", .kind = ParameterKind::Bool, .defaultValue = 1},
                    {.name = "yVelocity", .kind = ParameterKind::Float, .defaultValue = -2.5},
                    {.name = "combo", .kind = ParameterKind::Int, .defaultValue = 3},
                    {.name = "hurt", .kind = ParameterKind::Trigger}};
    m.states = {{.name = "idle"}};
    Animator& a = animate(make("o"), "defaults", std::move(m));
    // These reads come before any step, so the defaults must be available as soon as the
    // controller's name is set.
    EXPECT_TRUE(a.getBool("grounded"));
    EXPECT_FLOAT_EQ(a.getFloat("yVelocity"), -2.5f);
    EXPECT_EQ(a.getInteger("combo"), 3);
    // Reading a trigger as a bool tells whether it is set and still waiting to be used.
    EXPECT_FALSE(a.getBool("hurt"));
    a.setTrigger("hurt");
    EXPECT_TRUE(a.getBool("hurt"));
    // Wrong names and kinds answer nothing and change nothing.
    a.setFloat("combo", 9.0f);
    a.setBool("nosuch", true);
    // The float write to an int parameter was dropped, not converted: 9 would show here otherwise.
    EXPECT_EQ(a.getInteger("combo"), 3);
    EXPECT_FALSE(a.getBool("nosuch"));
    EXPECT_FALSE(a.hasParameter("nosuch"));
}

TEST_F(AnimationStateMachineTest, UnknownParameterIsLoggedOnceNotEveryFrame) {
    AnimatorController m;
    m.states = {{.name = "idle"}};
    Animator& a = animate(make("Player"), "quiet", std::move(m));
    for (int i = 0; i < 10; ++i) {
        a.setBool("isWalkin", true);
        step();
    }
    // Ten frames make the same wrong call and one line may result. The second count takes in any
    // message about this animator, so a repeat in other words would fail too.
    EXPECT_EQ(logLinesWith("has no parameter 'isWalkin'"), 1);
    EXPECT_EQ(logLinesWith("Animator on 'Player'"), 1);
}

/// idle plays a one-second clip; the transition to "next" has an exit time.
AnimatorController exitMachine(bool loop, float exitTime, bool withCondition) {
    AnimatorController m;
    m.parameters = {{.name = "go", .kind = ParameterKind::Bool}};
    // The clip has no tracks or events; its length is all that counts. At one second long, seconds
    // passed to advance() equal fractions of the clip.
    auto clip = std::make_shared<AnimationClip>();
    clip->lengthSec = 1.0f;
    clip->loop = loop;
    m.states = {{.name = "idle", .clip = clip}, {.name = "next"}};
    AnimatorTransition t{.from = "idle", .to = "next", .exitTime = exitTime};
    // Without the condition, the exit time alone opens the transition.
    if (withCondition) t.conditions = {{.parameter = "go", .test = ConditionTest::IsTrue}};
    m.transitions = {t};
    return m;
}

TEST_F(AnimationStateMachineTest, ExitTimeWaitsForItsFractionOfTheClip) {
    Animator& a = animate(make("o"), "exit/plain", exitMachine(false, 0.5f, false));
    // advance() is called directly so that the time is exact: 0.45 is short of the exit point at
    // 0.5, and the next call brings it to 0.55.
    a.advance(0.45f);
    EXPECT_TRUE(a.isInState("idle"));
    a.advance(0.1f);
    EXPECT_TRUE(a.isInState("next"));
}

TEST_F(AnimationStateMachineTest, ExitTimeWithConditionOnAClipThatEnds) {
    Animator& a = animate(make("o"), "exit/condition", exitMachine(false, 0.5f, true));
    a.setBool("go", true);
    a.advance(0.3f);
    EXPECT_TRUE(a.isInState("idle")) << "the condition holds, but the exit time is not reached";
    a.setBool("go", false);
    // Time passes 0.5 and runs on to 1.8 while the condition is false. Reaching the exit time is
    // not enough without the condition.
    a.advance(1.5f);
    EXPECT_TRUE(a.isInState("idle"));
    a.setBool("go", true);  // long after the clip ended: the way stays open
    a.advance(0.01f);
    EXPECT_TRUE(a.isInState("next"));
}

TEST_F(AnimationStateMachineTest, ExitTimeOnALoopOpensNearTheEndOfEveryPass) {
    Animator& a = animate(make("o"), "exit/loop", exitMachine(true, 0.9f, true));
    a.advance(0.95f);  // inside the window, condition false
    a.advance(0.35f);  // 1.3: outside the window of the second pass
    // The condition becomes true at 1.3, and the next call reaches 1.31. That is 0.31 of the
    // second pass, before 0.9, so having been in the first pass's window must not count.
    a.setBool("go", true);
    a.advance(0.01f);
    EXPECT_TRUE(a.isInState("idle"));
    a.advance(0.6f);  // 1.91
    EXPECT_TRUE(a.isInState("next"));
}

TEST_F(AnimationStateMachineTest, ExitTimeOnALoopCountsALongFrameThatWrapsPastIt) {
    Animator& a = animate(make("o"), "exit/wrap", exitMachine(true, 0.9f, false));
    a.advance(0.8f);
    EXPECT_TRUE(a.isInState("idle"));
    // The frame ends at 0.1 of the second pass, which is below 0.9. Comparing just the end
    // position with the exit time would miss the crossing.
    a.advance(0.3f);  // 0.8 -> 1.1: the 0.9 point was passed inside the frame
    EXPECT_TRUE(a.isInState("next"));
}

TEST_F(AnimationStateMachineTest, ExitTimeAboveOneOnALoopWaitsForThatManyPasses) {
    Animator& a = animate(make("o"), "exit/passes", exitMachine(true, 2.0f, false));
    // The position within one pass never reaches 2.0, so exit times above one must be held against
    // the total: 1.95 passes is too early and 2.05 is enough.
    a.advance(1.95f);
    EXPECT_TRUE(a.isInState("idle"));
    a.advance(0.1f);
    EXPECT_TRUE(a.isInState("next"));
}

/// idle -(trigger "jump")-> jump -(end of its clip)-> idle; walk ignores the trigger.
AnimatorController jumpMachine() {
    AnimatorController m;
    m.parameters = {{.name = "jump", .kind = ParameterKind::Trigger}, {.name = "walking", .kind = ParameterKind::Bool}};
    auto clip = std::make_shared<AnimationClip>();
    clip->lengthSec = 0.2f;
    m.states = {{.name = "idle"}, {.name = "jump", .clip = clip}, {.name = "walk"}};
    // The jump has no condition on its way back, so it lasts its full clip of 0.2 seconds. Walk
    // has no transition that tests "jump", which is what makes a trigger wait there.
    m.transitions = {
        {.from = "idle", .to = "jump", .conditions = {{.parameter = "jump", .test = ConditionTest::TriggerSet}}},
        {.from = "jump", .to = "idle", .exitTime = 1.0f},
        {.from = "idle", .to = "walk", .conditions = {{.parameter = "walking", .test = ConditionTest::IsTrue}}},
        {.from = "walk", .to = "idle", .conditions = {{.parameter = "walking", .test = ConditionTest::IsFalse}}},
    };
    return m;
}

TEST_F(AnimationStateMachineTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator& a = animate(make("o"), "trigger/once", jumpMachine());
    a.setTrigger("jump");
    step();
    EXPECT_TRUE(a.isInState("jump"));
    // Taking the transition clears the trigger at once, not when the jump ends.
    EXPECT_FALSE(a.getBool("jump"));
    // Half a second is longer than the 0.2 second clip, so a trigger left set would have started
    // further jumps from idle.
    runSeconds(0.5);
    EXPECT_TRUE(a.isInState("idle")) << "one trigger, one jump";
}

TEST_F(AnimationStateMachineTest, TriggerWaitsUntilAStateThatTestsIt) {
    Animator& a = animate(make("o"), "trigger/waits", jumpMachine());
    a.setBool("walking", true);
    step();
    ASSERT_TRUE(a.isInState("walk"));
    a.setTrigger("jump");
    // Five frames in a state that does not test the trigger must neither use it nor let it lapse.
    step(5);
    EXPECT_TRUE(a.isInState("walk"));
    EXPECT_TRUE(a.getBool("jump"));
    a.setBool("walking", false);
    step(2);  // walk -> idle, then idle -> jump
    EXPECT_TRUE(a.isInState("jump"));
}

/// idle and walk; any state goes to hurt on a trigger; hurt returns to idle at its end.
AnimatorController hurtMachine(bool canRestart) {
    AnimatorController m;
    m.parameters = {{.name = "hurt", .kind = ParameterKind::Trigger}, {.name = "walking", .kind = ParameterKind::Bool}};
    auto clip = std::make_shared<AnimationClip>();
    clip->lengthSec = 0.5f;
    m.states = {{.name = "idle"}, {.name = "walk"}, {.name = "hurt", .clip = clip}};
    // "any" is a reserved source, not one of the states above. Its transition is listed after idle
    // -> walk on purpose for the priority test: it must win by its kind, not by its place in the
    // list.
    m.transitions = {
        {.from = "idle", .to = "walk", .conditions = {{.parameter = "walking", .test = ConditionTest::IsTrue}}},
        {.from = "any", .to = "hurt", .conditions = {{.parameter = "hurt", .test = ConditionTest::TriggerSet}},
         .canTransitionToSelf = canRestart},
        {.from = "hurt", .to = "idle", .exitTime = 1.0f},
    };
    return m;
}

TEST_F(AnimationStateMachineTest, AnyStateTransitionLeavesEveryStateAndComesFirst) {
    Animator& a = animate(make("o"), "any/first", hurtMachine(false));
    // Both idle -> walk and any -> hurt hold: the any-state transition wins.
    a.setBool("walking", true);
    a.setTrigger("hurt");
    step();
    EXPECT_TRUE(a.isInState("hurt"));
    // 0.6 seconds outlasts the 0.5 second hurt clip and leads back to idle. "walking" is still
    // true, so the machine goes on to walk, and the extra step leaves room for that second change.
    runSeconds(0.6);
    step();
    ASSERT_TRUE(a.isInState("walk"));
    // The same trigger now fires from walk, which shows that the transition is not tied to idle.
    a.setTrigger("hurt");
    step();
    EXPECT_TRUE(a.isInState("hurt"));
}

TEST_F(AnimationStateMachineTest, AnyStateTransitionRestartsItsTargetOnlyWhenAllowed) {
    for (bool canRestart : {false, true}) {
        SCOPED_TRACE(canRestart ? "may restart" : "may not restart");
        Animator& a = animate(make("o"), canRestart ? "any/restart" : "any/keep", hurtMachine(canRestart));
        a.setTrigger("hurt");
        step();
        // 0.25 of 0.5 seconds puts the state at least halfway through its clip before the second
        // trigger.
        a.advance(0.25f);
        a.setTrigger("hurt");
        step();
        EXPECT_TRUE(a.isInState("hurt"));
        // A restarted state is back near 0 after one step, while one left alone is at 0.5 or more.
        // The limit of 0.25 lies between the two, so the comparison must give the same answer as
        // the flag.
        EXPECT_EQ(a.normalizedTime() < 0.25f, canRestart) << a.normalizedTime();
    }
}

TEST_F(AnimationStateMachineTest, PlayStartsAStateByNameWithoutRestartingIt) {
    Animator& a = animate(make("o"), "play", hurtMachine(false));
    // play() takes effect at once, with no step in between.
    a.play("hurt");
    EXPECT_TRUE(a.isInState("hurt"));
    a.advance(0.2f);
    a.play("hurt");
    // 0.2 seconds into a 0.5 second clip is 0.4. A call without a time leaves the current state
    // running, so game code can call it each frame.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.4f) << "playing the current state again keeps its time";
    // Giving a time moves the position even when the state is already current.
    a.play("hurt", 0.0f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
    // Walk has no clip, yet the requested position is still kept and read back.
    a.play("walk", 0.5f);
    EXPECT_EQ(a.currentStateName(), "walk");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    // An unknown name is logged and leaves the current state as it was.
    a.play("flying");
    EXPECT_EQ(a.currentStateName(), "walk");
    EXPECT_EQ(logLinesWith("has no state 'flying'"), 1);
}

TEST_F(AnimationStateMachineTest, ReactivatedObjectStartsOverUnlessAskedToKeepItsState) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeps" : "starts over");
        SceneObject& o = make("o");
        Animator& a = animate(o, keep ? "reactivate/keep" : "reactivate/reset", hurtMachine(false));
        a.keepStateWhenInactive = keep;
        a.setBool("walking", true);
        step();
        ASSERT_TRUE(a.isInState("walk"));
        o.setActive(false);
        step();
        o.setActive(true);
        // There is no step after reactivation, so the reset must already show here. Starting over
        // covers parameters as well as the state: were "walking" still true, the next step would
        // lead straight back to walk.
        EXPECT_EQ(a.isInState("walk"), keep);
        EXPECT_EQ(a.getBool("walking"), keep);
    }
}

TEST_F(AnimationStateMachineTest, TemplateCopyPlaysTheSameControllerFromItsStart) {
    SceneObject& original = make("enemy");
    Animator& a = animate(original, "copy", hurtMachine(false));
    // The original is moved away from idle first; otherwise a copy that wrongly took over the
    // running state would look the same as one that starts afresh.
    a.play("hurt");
    SceneObject& copy = scene().instantiate(original);
    Animator* b = copy.getComponent<Animator>();
    ASSERT_NE(b, nullptr);
    // The copy carries the controller's name, and its state machine begins at idle while the
    // original is in hurt.
    EXPECT_EQ(b->controller, "copy");
    EXPECT_TRUE(b->isInState("idle"));
}

}  // namespace
}  // namespace deeplight::test
