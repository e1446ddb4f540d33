// Clips played by an animator: events, tracks, and what freezes the pose.
#include <cmath>

#include "platform/AnimationTestFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"

namespace deeplight::test {
namespace {

class AnimationClipPlaybackTest : public AnimationFixture {
protected:
    /// An object with a recorder and an animator playing `clip` in its one state.
    Animator& playing(AnimationClip clip, const std::string& name, SceneObject* on = nullptr) {
        SceneObject& o = on ? *on : make("o");
        // The recorder is added only when the object has none, so a test can pass in an object it
        // prepared itself and the counts still end up in a single place.
        if (!o.getComponent<AnimTestRecorder>()) o.addComponent<AnimTestRecorder>();
        return animate(o, name, single(std::move(clip)));
    }
    // Call this only for animators whose object has a recorder, as those from playing() do. The
    // result is dereferenced without a check.
    static AnimTestRecorder& recorder(Animator& a) { return *a.object().getComponent<AnimTestRecorder>(); }
};

TEST_F(AnimationClipPlaybackTest, EventFiresOncePerPassWhateverTheFrameLength) {
    struct Case {
        const char* label;
        float frameSec;  // 0: the whole time in one advance
    };
    const Case cases[] = {{"60 frames a second", 1.0f / 60.0f}, {"quarter-second frames", 0.25f},
                          {"frames skipping over the event", 0.3f}, {"one very long frame", 0.0f}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AnimationClip clip = clipOf(1.0f, false);
        // The second event sits exactly on the clip's last moment. The clip does not loop and is
        // advanced well beyond its end, so that event must fire when the end is reached and not
        // again while the clip rests there.
        clip.events = {{.timeSec = 0.5f, .operation = "Hit"}, {.timeSec = 1.0f, .operation = "End"}};
        Animator& a = playing(std::move(clip), "once/" + std::to_string(n++));
        if (c.frameSec > 0.0f) {
            // Three seconds is three times the clip's length. Quarter-second frames, for example,
            // give 12 advances, of which the last eight come after the end.
            const int frames = static_cast<int>(std::ceil(3.0f / c.frameSec));  // well past the end
            for (int i = 0; i < frames; ++i) a.advance(c.frameSec);
        } else {
            a.advance(5.0f);
        }
        EXPECT_EQ(recorder(a).hits, 1);
        EXPECT_EQ(recorder(a).ends, 1) << "an event at the last frame fires once";
    }
}

TEST_F(AnimationClipPlaybackTest, LoopingClipFiresItsEventsOnEveryLoop) {
    for (bool oneFrame : {false, true}) {
        SCOPED_TRACE(oneFrame ? "in one long advance" : "frame by frame");
        AnimationClip clip = clipOf(1.0f, true);
        // The end of one pass and the start of the next fall on the same instant. Both events must
        // be called at that point, whether the wrap happens between short frames or several times
        // inside one long advance.
        clip.events = {{.timeSec = 0.0f, .operation = "Note", .argument = std::string("start")},
                       {.timeSec = 0.5f, .operation = "Hit"},
                       {.timeSec = 1.0f, .operation = "End"}};
        Animator& a = playing(std::move(clip), oneFrame ? "loops/long" : "loops/frames");
        // Stopping at 3.25 s leaves a quarter of a second after the third wrap and before the next
        // middle event, so small rounding in the frame times cannot change the counts.
        if (oneFrame) a.advance(3.25f);
        else runSeconds(3.25);
        // Passes start at 0, 1, 2 and 3; the middle and the end come three times.
        EXPECT_EQ(recorder(a).notes, (std::vector<std::string>{"start", "start", "start", "start"}));
        EXPECT_EQ(recorder(a).hits, 3);
        EXPECT_EQ(recorder(a).ends, 3);
    }
}

TEST_F(AnimationClipPlaybackTest, VeryFastLoopCallsAtMostThePassCapInOneFrame) {
    // At speed 1000 a quarter second covers 250 s of a 0.01 s clip, which is 25,000 passes. The
    // second speed is close to the largest float, and dividing its time by the clip's length goes
    // beyond that range, so the pass count must be bounded before it is used.
    for (float speed : {1000.0f, 3.0e38f}) {
        SCOPED_TRACE(speed);
        AnimationClip clip = clipOf(0.01f, true);
        clip.events = {{.timeSec = 0.0f, .operation = "Hit"}};
        Animator& a = playing(std::move(clip), speed < 1e4f ? "fast/1000" : "fast/max");
        a.speed = speed;
        a.advance(0.25f);
        EXPECT_EQ(recorder(a).hits, Animator::kMaxPassesPerFrame);
        a.advance(0.25f);  // still bounded, however far the time has run
        EXPECT_LE(recorder(a).hits, 2 * Animator::kMaxPassesPerFrame);
    }
}

TEST_F(AnimationClipPlaybackTest, EventThatPlaysAnotherStateEndsThePass) {
    AnimatorController m;
    AnimationClip clip = clipOf(1.0f, false);
    // Both events have the same time, so their order in the list decides. "Leave" runs first and
    // switches to "rest", and "Hit" belongs to a state that is no longer playing, so it must be
    // dropped.
    clip.events = {{.timeSec = 0.2f, .operation = "Leave"}, {.timeSec = 0.2f, .operation = "Hit"}};
    m.states = {{.name = "swing", .clip = finished(std::move(clip))}, {.name = "rest"}};
    SceneObject& o = make("o");
    // The recorder's "Leave" operation plays the state named here.
    o.addComponent<AnimTestRecorder>().leaveTo = "rest";
    Animator& a = animate(o, "leave", std::move(m));
    a.advance(0.5f);
    EXPECT_TRUE(a.isInState("rest"));
    EXPECT_EQ(recorder(a).hits, 0);
}

TEST_F(AnimationClipPlaybackTest, EffectRemovesItselfAtItsLastFrame) {
    AnimationClip clip = clipOf(0.25f, false);
    clip.events = {{.timeSec = 0.25f, .operation = "RemoveEffect"}, {.timeSec = 0.25f, .operation = "Hit"}};
    SceneObject& spark = make("spark");
    Animator& a = playing(std::move(clip), "effect", &spark);
    a.advance(0.2f);
    EXPECT_FALSE(spark.isBeingRemoved());
    // The total is now 0.3 s, past the event at 0.25. The object is only marked for removal at
    // this point, so it can still be read until the step below takes it out of the scene.
    a.advance(0.1f);
    EXPECT_TRUE(spark.isBeingRemoved());
    EXPECT_EQ(recorder(a).hits, 0) << "nothing more is called on an object being removed";
    step();
    EXPECT_EQ(scene().find("spark"), nullptr);
}

/// A clip moving x from 0 to 10 over a second, with an event at 0.75 s.
AnimationClip slide() {
    // The position in x is ten times the clip's time, which makes the expected values in the tests
    // easy to work out. The clip is left at its default of not looping, and the freeze test relies
    // on it resting at 10.
    AnimationClip clip;
    clip.lengthSec = 1.0f;
    clip.tracks = {AnimationTrack::positions("", {{0.0f, {0.0f, 0.0f}}, {1.0f, {10.0f, 0.0f}}})};
    clip.events = {{.timeSec = 0.75f, .operation = "Hit"}};
    return clip;
}

TEST_F(AnimationClipPlaybackTest, SwitchedOffAnimatorFreezesThePoseAndResumesWhereItWas) {
    Animator& a = playing(slide(), "freeze/disabled");
    runSeconds(0.5);
    const float x = a.object().transform().localPosition().x;
    const float t = a.normalizedTime();
    // Half a second should give 5. The tolerance of 0.2 stands for 0.02 s of clip time, enough for
    // the last frame not to land exactly on the half second.
    EXPECT_NEAR(x, 5.0f, 0.2f);
    a.setEnabled(false);
    runSeconds(1.0);
    // Exact equality is intended: a switched-off animator must not move the pose or its clock at
    // all. Had time run on, the event at 0.75 would also have fired during this second.
    EXPECT_EQ(a.object().transform().localPosition().x, x);
    EXPECT_EQ(a.normalizedTime(), t);
    EXPECT_EQ(recorder(a).hits, 0);
    a.setEnabled(true);
    // Resuming from 0.5, another 0.6 s reaches 1.1. That passes the event once and then the end,
    // where x rests at 10.
    runSeconds(0.6);
    EXPECT_EQ(recorder(a).hits, 1);
    EXPECT_FLOAT_EQ(a.object().transform().localPosition().x, 10.0f);
}

TEST_F(AnimationClipPlaybackTest, PausedGameFreezesThePoseUnlessTheAnimatorRunsOnRealTime) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "real time" : "game time");
        AnimatorController m = single(slide());
        m.parameters = {{.name = "leave", .kind = ParameterKind::Bool}};
        m.states.push_back({.name = "rest"});
        // The transition depends only on the "leave" flag, so the single step after setting it is
        // enough to show whether the animator is evaluating transitions.
        m.transitions = {{.from = "play", .to = "rest", .conditions = {{.parameter = "leave", .test = ConditionTest::IsTrue}}}};
        SceneObject& o = make("o");
        o.addComponent<AnimTestRecorder>();
        Animator& a = animate(o, unscaled ? "pause/real" : "pause/game", std::move(m));
        a.unscaledTime = unscaled;
        step();
        const float x = o.transform().localPosition().x;
        engine().clock().setTimeScale(0.0f);
        // On real time, 0.9 s moves x by about 9, clear of the threshold of 5, and passes the
        // event at 0.75 while the clip is still running. On game time nothing moves.
        runSeconds(0.9);
        EXPECT_EQ(o.transform().localPosition().x > x + 5.0f, unscaled);
        EXPECT_EQ(recorder(a).hits, unscaled ? 1 : 0);
        a.setBool("leave", true);
        step();
        EXPECT_EQ(a.isInState("rest"), unscaled) << "no transition is taken while the animator stands still";
        // Both rounds share one engine, so the time scale must go back to 1 before the next
        // begins.
        engine().clock().setTimeScale(1.0f);
    }
}

TEST_F(AnimationClipPlaybackTest, SpeedScalesTheClipAndZeroHoldsIt) {
    struct Case {
        float animatorSpeed;
        float stateSpeed;
        float expectedX;
    };
    // The two speeds multiply. After 0.2 s, x is 10 * 0.2 * animator speed * state speed: 2 at
    // normal speed, 4 with the animator doubled, 1 with the state halved, and 0 when the
    // animator's speed is zero.
    const Case cases[] = {{1.0f, 1.0f, 2.0f}, {2.0f, 1.0f, 4.0f}, {1.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.0f}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        AnimatorController m = single(slide());
        m.states[0].speed = c.stateSpeed;
        Animator& a = animate(make("o"), "speed/" + std::to_string(n++), std::move(m));
        a.speed = c.animatorSpeed;
        a.advance(0.2f);
        EXPECT_NEAR(a.object().transform().localPosition().x, c.expectedX, 1e-4f);
    }
}

TEST_F(AnimationClipPlaybackTest, SpriteAndPositionTracksPoseTheObjectAndItsChildren) {
    SceneObject& hero = make("Hero");
    AnimTestSprite& sprite = hero.addComponent<AnimTestSprite>();
    SceneObject& arm = make("Arm", &hero);
    SceneObject& hand = make("Hand", &arm);
    hand.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    AnimationClip clip = clipOf(1.0f, false);
    // Each path is followed by child names from the animator's own object, and an empty path means
    // that object itself. Here one clip poses the hero, her arm and the hand below it.
    clip.tracks = {
        AnimationTrack::sprites("", {{0.0f, "hero/a"}, {0.1f, "hero/b"}, {0.2f, "hero/c"}}),
        AnimationTrack::positions("Arm/Hand", {{0.0f, {0.0f, 0.0f}}, {1.0f, {10.0f, 20.0f}}}),
        AnimationTrack::colors("", {{0.0f, Color{1, 1, 1, 1}}, {1.0f, Color{0, 0, 0, 0}}}),
        AnimationTrack::scales("Arm", {{0.0f, {1.0f, 1.0f}}, {1.0f, {3.0f, 2.0f}}}),
    };
    Animator& a = playing(std::move(clip), "pose", &hero);
    a.advance(0.05f);
    EXPECT_EQ(sprite.sprite.name, "hero/a");
    // The clip is now at 0.15 s. The picture holds from its key at 0.1, while the other tracks
    // blend: the hand is at (1.5, 3), alpha is 1 - 0.15, and the arm's x scale is 1 + 0.15 * 2 =
    // 1.3.
    a.advance(0.1f);
    EXPECT_EQ(sprite.sprite.name, "hero/b");
    EXPECT_NEAR(hand.transform().localPosition().x, 1.5f, 1e-4f);
    EXPECT_NEAR(hand.transform().localPosition().y, 3.0f, 1e-4f);
    EXPECT_EQ(hand.transform().localPosition().z, 3.0f) << "a track keyed in x, y leaves z alone";
    EXPECT_NEAR(sprite.color.a, 0.85f, 1e-4f);
    EXPECT_NEAR(arm.transform().localScale().x, 1.3f, 1e-4f);
    EXPECT_EQ(arm.transform().localScale().z, 1.0f);
    // The two short advances end at 0.17 s, before the next picture key at 0.2, so the count of
    // writes must not grow.
    const int writes = sprite.spriteWrites;
    a.advance(0.01f);
    a.advance(0.01f);
    EXPECT_EQ(sprite.spriteWrites, writes) << "a picture is written when its key changes, not every frame";
    a.advance(2.0f);
    EXPECT_EQ(sprite.sprite.name, "hero/c");
    EXPECT_NEAR(hand.transform().localPosition().x, 10.0f, 1e-4f) << "a clip that ends holds its last pose";
}

TEST_F(AnimationClipPlaybackTest, SpriteAndColourTracksReachSpriteRenderersAndUIImages) {
    SceneObject& hero = make("Hero");
    SpriteRenderer& body = hero.addComponent<SpriteRenderer>();
    SceneObject& fade = make("Fade", &hero);
    UIImage& overlay = fade.addComponent<UIImage>();
    AnimationClip clip = clipOf(1.0f, false);
    clip.tracks = {AnimationTrack::sprites("", {{0.0f, "hero/a"}, {0.5f, "hero/b"}}),
                   AnimationTrack::colors("Fade", {{0.0f, Color{0, 0, 0, 0}}, {1.0f, Color{0, 0, 0, 1}}})};
    Animator& a = playing(std::move(clip), "drawing", &hero);
    // At 0.6 s the picture has switched at its key at 0.5, while the overlay's alpha has blended
    // to 0.6. The same kind of track has to find a different component on each object.
    a.advance(0.6f);
    EXPECT_EQ(body.sprite.name, "hero/b");
    EXPECT_NEAR(overlay.color.a, 0.6f, 1e-4f);
    EXPECT_EQ(overlay.color.r, 0.0f);
}

TEST_F(AnimationClipPlaybackTest, RotationTrackTurnsAboutZAndKeepsTheFacing) {
    SceneObject& hero = make("Hero");
    // Facing is held in the turn about y. A rotation track that wrote all three angles would set y
    // to 0 and flip her to the right. Half way from 0 to 90, only z may change, to 45.
    hero.transform().setLocalEulerDegrees({0.0f, 180.0f, 0.0f});  // facing left
    AnimationClip clip = clipOf(1.0f, false);
    clip.tracks = {AnimationTrack::rotationsZ("", {{0.0f, 0.0f}, {1.0f, 90.0f}})};
    Animator& a = playing(std::move(clip), "rotate", &hero);
    a.advance(0.5f);
    const Vec3 euler = hero.transform().localEulerDegrees();
    EXPECT_NEAR(euler.y, 180.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 45.0f, 1e-3f);
}

TEST_F(AnimationClipPlaybackTest, TracksSwitchAChildAndItsCollidersOnAndOff) {
    SceneObject& hero = make("Hero");
    SceneObject& spark = make("Spark", &hero);
    spark.setActive(false);
    SceneObject& hitBoxes = make("HitBox", &hero);
    AnimTestHitBox& front = hitBoxes.addComponent<AnimTestHitBox>();
    // Two components of the same class share one object, because the track names a class and not a
    // single component.
    AnimTestHitBox& back = hitBoxes.addComponent<AnimTestHitBox>();
    AnimationClip clip = clipOf(1.0f, false);
    clip.tracks = {AnimationTrack::activeSwitch("Spark", {{0.0f, false}, {0.2f, true}, {0.4f, false}}),
                   AnimationTrack::enabledSwitch("HitBox", "AnimTestHitBox", {{0.0f, false}, {0.2f, true}, {0.4f, false}})};
    Animator& a = playing(std::move(clip), "switches", &hero);
    a.advance(0.1f);
    EXPECT_FALSE(spark.activeSelf());
    EXPECT_FALSE(front.enabled());
    // The clip is now at 0.25 s, past the keys at 0.2 that switch the child and both hit boxes on.
    a.advance(0.15f);
    EXPECT_TRUE(spark.activeSelf());
    EXPECT_TRUE(front.enabled());
    EXPECT_TRUE(back.enabled()) << "every component of the class is switched";
    spark.setActive(false);  // game code between keys: the clip does not undo it every frame
    // At 0.3 s no new key has been reached, so the change made by hand has to stand.
    a.advance(0.05f);
    EXPECT_FALSE(spark.activeSelf());
    // At 0.5 s the keys at 0.4 have been passed. The spark was already off, so it is the front hit
    // box going off that shows they were applied.
    a.advance(0.2f);
    EXPECT_FALSE(spark.activeSelf());
    EXPECT_FALSE(front.enabled());
}

TEST_F(AnimationClipPlaybackTest, MissingChildIsLoggedOnceAndTheOtherTracksStillPlay) {
    SceneObject& hero = make("Hero");
    AnimationClip clip = clipOf(1.0f, true);
    clip.tracks = {AnimationTrack::positions("Arm/Hand", {{0.0f, {0.0f, 0.0f}}, {1.0f, {1.0f, 1.0f}}}),
                   AnimationTrack::positions("", {{0.0f, {0.0f, 0.0f}}, {1.0f, {4.0f, 0.0f}}})};
    Animator& a = playing(std::move(clip), "missing", &hero);
    // The clip loops, so 2.5 s covers two full passes and half of a third. The missing child could
    // be reported on every frame or pass, yet one line is allowed, and the hero's own track must
    // stand at half of 4.
    runSeconds(2.5);
    EXPECT_EQ(logLinesWith("'Arm/Hand'"), 1);
    EXPECT_NEAR(hero.transform().localPosition().x, 2.0f, 0.1f);
    (void)a;
}

}  // namespace
}  // namespace deeplight::test
