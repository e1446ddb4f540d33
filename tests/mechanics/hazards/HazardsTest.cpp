// The hazards: the saw's and the crusher's paths on the game clock, the
// crusher's arming area and crush sound, the two spike traps' timings, and
// the laser's delayed start.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "mechanics/fittings/FittingsFixture.h"
#include "mechanics/hazards/kolce_spadajace.h"
#include "mechanics/hazards/kolce_spadajace_7.h"
#include "mechanics/hazards/laser.h"
#include "mechanics/hazards/saw.h"
#include "mechanics/hazards/zgniatacz.h"
#include "mechanics/hazards/zgniatacz_teren.h"
#include "mechanics/hazards/zgniot_dzwiek.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/TriggerBox3D.h"

namespace deeplight::test {
namespace {

/// Frames of one physics step each, so frame and step times coincide.
constexpr float kStepFrame = 0.02f;

// The saw, the crusher, the spike traps and the laser share this fixture. Frames of one physics
// step keep frame and step times equal. runUntil moves forward only: a time already passed returns
// at once, and its 1e-6 s of slack keeps rounding in the summed clock from adding a frame.
class HazardsTest : public FittingsFixture {
protected:
    /// Runs 0.02 s frames until the game clock reads `t`.
    void runUntil(double t) {
        while (engine().clock().time() < t - 1e-6) step(1, kStepFrame);
    }
    /// The fraction of the way from `from` to `to` that `o` stands at (x only).
    static float along(const SceneObject& o, float from, float to) { return (at(o).x - from) / (to - from); }

    // Makes the far-end marker beside the object and remembers it in ends. The hazard is not wired
    // here: the caller sets farEnd from ends.back(), and must do so before the next call, which
    // puts its own marker last.
    SceneObject& pathObject(const std::string& name, Vec2 from, Vec2 farEnd) {
        SceneObject& end = make(name + "End");
        place(end, farEnd);
        SceneObject& o = make(name);
        place(o, from);
        ends.push_back(&end);
        return o;
    }
    std::vector<SceneObject*> ends;
};

TEST_F(HazardsTest, SawAndCrusherFollowTheirEasedPathsOverACycleOfTheGameClock) {
    SceneObject& sawObject = pathObject("Saw", {0, 0}, {6, 0});
    saw& s = sawObject.addComponent<saw>();
    s.farEnd = ends.back();
    SceneObject& block = pathObject("Crusher", {0, 5}, {4, 5});
    block.addComponent<PhysicsBody>().setBodyType(BodyType::Kinematic);
    zgniatacz& c = block.addComponent<zgniatacz>();
    c.farEnd = ends.back();
    ASSERT_EQ(s.secondsForOneLength, 3.0f);
    ASSERT_EQ(c.secondsForOneLength, 0.5f);

    // Fractions of the way to the far end: the saw eases there in 3 s and
    // back in 3 s; the crusher strikes in 0.5 s, holds 1 s, returns in 0.5 s.
    struct Case {
        double t;
        float saw, crusher;
    };
    // Both columns fit the ease u*u*(3 - 2u). Saw at 1.0 s: u = 1/3 gives 0.2593; after 3 s it
    // runs back, so 4.5 s is 0.5 again. Crusher at 0.24 s: u = 0.48 gives 0.47; its cycle is 2 s,
    // so 2.24 s repeats 0.24 s, and 1.76 s is on the way back. The times must rise, as runUntil
    // cannot go back.
    const Case cases[] = {
        {0.02, 0.0001f, 0.0047f}, {0.24, 0.0182f, 0.47f}, {0.5, 0.0741f, 1.0f},   {0.76, 0.16f, 1.0f},
        {1.0, 0.2593f, 1.0f},  {1.5, 0.5f, 1.0f},      {1.76, 0.6287f, 0.47f}, {2.0, 0.7407f, 0.0f},
        {2.24, 0.84f, 0.47f},  {3.0, 1.0f, 1.0f},      {4.5, 0.5f, 1.0f},      {6.0, 0.0f, 0.0f},
    };
    step(1, kStepFrame);
    for (const Case& k : cases) {
        runUntil(k.t);
        EXPECT_NEAR(along(sawObject, 0, 6), k.saw, 2e-3f) << "saw at " << k.t << " s";
        EXPECT_NEAR(along(block, 0, 4), k.crusher, 2e-3f) << "crusher at " << k.t << " s";
        EXPECT_FLOAT_EQ(at(block).y, 5.0f) << "the crusher does not leave its line";
    }
}

TEST_F(HazardsTest, SawTurnsTwoClockwiseTurnsASecondAndStandsStillWhilePaused) {
    SceneObject& o = pathObject("Saw", {0, 0}, {6, 0});
    o.addComponent<saw>().farEnd = ends.back();
    step(1, kStepFrame);
    // The turn is measured as the rotation from this pose to the later one, so the starting pose
    // does not matter. At 72 degrees it stays under 180, where the axis glm returns still shows
    // the direction; negative z is clockwise.
    const Quat before = o.transform().rotation();
    step(5, kStepFrame);  // 0.1 s: 72 degrees clockwise
    const Quat turned = o.transform().rotation() * glm::inverse(before);
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 72.0f, 0.05f);
    EXPECT_LT(glm::axis(turned).z, 0.0f) << "clockwise, about the axis facing the camera";

    const Vec2 where = at(o);
    const Quat pose = o.transform().rotation();
    engine().clock().setTimeScale(0.0f);
    step(30, kStepFrame);
    EXPECT_EQ(at(o), where);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(glm::dot(o.transform().rotation(), pose)), 1.0f, 1e-6f);
}

TEST_F(HazardsTest, ArmingAreaSwitchesTheCrusherOnForTheHeroineAndOffForAnythingLeaving) {
    SceneObject& block = pathObject("Crusher", {0, 10}, {0, 6});
    block.addComponent<zgniatacz>().farEnd = ends.back();
    // Off before the first step, so that a crusher seen switched on can only be the area's doing.
    // Its path runs from y 10 to y 6, clear of the area, which ends at y 2.
    block.setActive(false);
    SceneObject& zone = area("ArmingArea", {0, 0}, {4, 4});
    zone.addComponent<zgniatacz_teren>().zgniatacz = &block;
    SceneObject& crate = body("Crate", "crate", {0, 0});
    SceneObject& her = heroine({8, 0});
    step(3, kStepFrame);
    EXPECT_FALSE(block.activeSelf()) << "a crate does not arm it";

    moveTo(her, {0, 0});
    EXPECT_TRUE(block.activeSelf());
    moveTo(crate, {8, 0});
    EXPECT_FALSE(block.activeSelf()) << "the crate leaving switches it off with her still inside";

    // Switched on again, it stands where the game clock says, not at its start.
    moveTo(her, {8, 0});
    // 3.24 s is 1.24 s into the crusher's second cycle of 2 s, within its hold at the far end, y
    // 6. A crusher that restarted its path on being switched on would be near y 10.
    runUntil(3.24);
    moveTo(her, {0, 0});
    const zgniatacz& c = *block.getComponent<zgniatacz>();
    EXPECT_NEAR(at(block).y, c.positionAt(engine().clock().time()).y, 1e-4f);
    EXPECT_LT(at(block).y, 9.9f);
}

TEST_F(HazardsTest, CrushSoundPlaysOnceForEachMeetingOfThe3DBoxesOverWhatIsStillSounding) {
    SceneObject& block = make("Block");
    place(block, {0, 4});
    // Neither box is a trigger, so the meeting counts as a solid contact. The block starts 4 up,
    // out of reach, which has to leave the sound count at 0.
    block.addComponent<TriggerBox3D>().setTrigger(false);
    auto& source = block.addComponent<AudioSource>();
    source.playOnAwake = false;
    zgniot_dzwiek& crush = block.addComponent<zgniot_dzwiek>();
    crush.clip = SoundId{"crush"};
    SceneObject& anvil = make("Anvil");
    place(anvil, {0, 0});
    anvil.addComponent<TriggerBox3D>().setTrigger(false);
    step(3);
    EXPECT_EQ(backend.timesPlayed("crush"), 0);

    for (int strike = 1; strike <= 2; ++strike) {
        moveTo(block, {0, 0.5f});
        EXPECT_EQ(backend.timesPlayed("crush"), strike);
        // Lifted clear so that the next strike is a new meeting; a block left in contact would
        // give the second strike nothing to report.
        moveTo(block, {0, 4});
    }
    EXPECT_EQ(backend.soundCalls().back().volume, 0.5f);
    EXPECT_TRUE(engine().log().contains("zgiot"));
}

/// Both spike traps, side by side: what differs is the number of spikes,
/// the time until they are gone and what goes.
struct TrapKind {
    const char* name;
    // Must be 2 or 7: it also selects which trap component the fixture builds, and the second one
    // is wired with seven spikes.
    int spikes;
    double goneAfterSec;  ///< from the entry
    bool trapGoes;        ///< the trap's own object is switched off
};

// googletest finds this by argument-dependent lookup and prints the kind's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const TrapKind& kind, std::ostream* os) { *os << kind.name; }

class SpikeTrapTest : public HazardsTest, public ::testing::WithParamInterface<TrapKind> {
protected:
    SpikeTrapTest() {
        addOneStateController("camera", "shake", ParameterKind::Bool, "idle");
        SceneObject& rig = make("CameraRig");
        camera = &rig.addComponent<Animator>();
        camera->controller = "camera";
        trap = &area("Trap", {0, 0}, {3, 3});
        sound = &trap->addComponent<AudioSource>();
        sound->clip = SoundId{"spikes"};
        sound->playOnAwake = false;
        for (int i = 0; i < GetParam().spikes; ++i) {
            SceneObject& spike = make("Spike" + std::to_string(i + 1), trap);
            PhysicsBody& b = boxBody(spike, {float(i), 5.0f}, {0.4f, 0.8f});
            b.setGravityScale(0.0f);
            spikes.push_back(&spike);
        }
        if (GetParam().spikes == 2) {
            auto& t = trap->addComponent<kolce_spadajace>();
            t.kolce1 = spikes[0];
            t.kolce2 = spikes[1];
            t.audioData = sound;
            t.anim2 = camera;
        } else {
            auto& t = trap->addComponent<kolce_spadajace_7>();
            ObjectRef* refs[] = {&t.kolce1, &t.kolce2, &t.kolce3, &t.kolce4, &t.kolce5, &t.kolce6, &t.kolce7};
            for (int i = 0; i < 7; ++i) *refs[i] = spikes[i];
            t.audioData = sound;
            t.kamera = camera;
        }
        her = &heroine({8, 0});
        step(3);
    }
    float gravityOf(int i) const { return spikes[i]->getComponent<PhysicsBody>()->gravityScale(); }
    // Asks the hierarchy, as the spikes are children of the trap: when the trap itself is switched
    // off they are gone although their own flags may still be on.
    bool anySpikeShown() const {
        for (SceneObject* s : spikes) {
            if (s->activeInHierarchy()) return true;
        }
        return false;
    }

    Animator* camera = nullptr;
    SceneObject* trap = nullptr;
    SceneObject* her = nullptr;
    AudioSource* sound = nullptr;
    std::vector<SceneObject*> spikes;
};

TEST_P(SpikeTrapTest, TheHeroineSpringsItTheSpikesFallAtTheirSpeedsAndThenAreGone) {
    SceneObject& crate = body("Crate", "crate", {-8, 0});
    moveTo(crate, {0, 0});
    EXPECT_FALSE(camera->getBool("shake")) << "only the heroine springs it";
    EXPECT_EQ(backend.timesPlayed("spikes"), 0);

    moveTo(*her, {0, 0});
    const double entry = engine().clock().time();
    EXPECT_TRUE(camera->getBool("shake"));
    EXPECT_EQ(backend.timesPlayed("spikes"), 1);
    // 1.4 s is just before the drop at 1.5 s and the further 0.2 s just after it, which pins the
    // moment down between the two. At 1.6 s neither kind has reached its end, 3.0 or 3.6 s, so
    // spikes must still show.
    runSeconds(1.4);
    EXPECT_EQ(gravityOf(0), 0.0f) << "held until 1.5 s after the entry";

    runSeconds(0.2);
    for (int i = 0; i < GetParam().spikes; ++i) EXPECT_EQ(gravityOf(i), i % 2 == 0 ? 0.3f : 0.2f) << "spike " << i + 1;
    EXPECT_TRUE(anySpikeShown());

    while (anySpikeShown() && engine().clock().time() - entry < 5.0) step();
    EXPECT_NEAR(engine().clock().time() - entry, GetParam().goneAfterSec, 2 * kFrameSec);
    EXPECT_FALSE(camera->getBool("shake"));
    EXPECT_EQ(trap->activeSelf(), !GetParam().trapGoes);
}

TEST_P(SpikeTrapTest, ASecondEntryShakesAndSoundsAgainAndItsSequenceRunsOutAfterTheFirst) {
    moveTo(*her, {0, 0});
    const double first = engine().clock().time();
    runSeconds(0.5);
    // Cleared by hand, so that the shake seen after the second entry comes from that entry and not
    // from the first.
    camera->setBool("shake", false);
    moveTo(*her, {8, 0});
    moveTo(*her, {0, 0});
    const double second = engine().clock().time();
    EXPECT_EQ(backend.timesPlayed("spikes"), 2);
    EXPECT_TRUE(camera->getBool("shake"));
    while (engine().clock().time() - first < GetParam().goneAfterSec) step();
    EXPECT_FALSE(anySpikeShown()) << "the first sequence takes the spikes away on time";
    // Set by hand after the first sequence has ended, so that only the second can clear it. For
    // the seven spikes the trap's object is already off by then, so its sequence has to run on
    // although its object is inactive.
    camera->setBool("shake", true);
    while (engine().clock().time() - second < GetParam().goneAfterSec + kFrameSec) step();
    EXPECT_FALSE(camera->getBool("shake")) << "the second sequence still ends its own shake";
    EXPECT_EQ(gravityOf(0), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Traps, SpikeTrapTest,
                         ::testing::Values(TrapKind{"TwoSpikes", 2, 3.0, false}, TrapKind{"SevenSpikes", 7, 3.6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HazardsTest, LaserIdlesThenStartsItsCycleAfterItsDelayInGameTime) {
    AnimatorController c;
    c.states.push_back(AnimatorState{"laser_idle"});
    c.states.push_back(AnimatorState{"laser_sufit"});
    c.defaultState = "laser_sufit";  // the component, not the controller, decides the idle start
    std::string error;
    ASSERT_TRUE(engine().animations().addController("laser", c, error)) << error;
    SceneObject& o = make("Laser");
    auto& a = o.addComponent<Animator>();
    a.controller = "laser";
    o.addComponent<laser>().startDelay = 2;
    step();
    EXPECT_TRUE(a.isInState("laser_idle"));
    runSeconds(1.0);
    // The delay is 2 s: 1.0 s has passed, the 3.0 s pause would overrun it if it counted, then 0.9
    // s makes 1.9 and 0.2 s more makes 2.1.
    engine().clock().setTimeScale(0.0f);
    runSeconds(3.0);
    EXPECT_TRUE(a.isInState("laser_idle")) << "a paused game holds the delay";
    engine().clock().setTimeScale(1.0f);
    runSeconds(0.9);
    EXPECT_TRUE(a.isInState("laser_idle"));
    runSeconds(0.2);
    EXPECT_TRUE(a.isInState("laser_sufit"));
}

}  // namespace
}  // namespace deeplight::test
