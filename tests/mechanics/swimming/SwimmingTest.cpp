// The swimming zone: entering and leaving, swimming up and down, the air
// clock and the bar, the warning, drowning and the restart, the bubbles.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "mechanics/climbing/ClimbingFixture.h"
#include "mechanics/swimming/HeroWaterArea.h"
#include "mechanics/swimming/babelki.h"
#include "mechanics/swimming/woda.h"
#include "mechanics/swimming/woda_progressbar.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UIImage.h"
#include "player/HeroController.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

/// Runs its callback in every physics step, after the objects made before it.
struct StepProbe : Component {
    explicit StepProbe(std::function<void()> f) : onStep(std::move(f)) {}
    std::function<void()> onStep;
    void physicsStep() override { onStep(); }
};

/// A pool (the zone from x -3 to 3, y -3 to 3), its bar and warnings, and the
/// heroine with her controller waiting outside it, at rest in the air.
class Swimming : public ClimbingFixture {
protected:
    Swimming() {
        SceneObject& bar = make("AirBar");
        image = &bar.addComponent<UIImage>();
        bar.addComponent<woda_progressbar>();
        SceneObject& barShown = flag("BarPanel", false);
        warning = &flag("Topienie", false);
        warningAnim = &flag("Anim3", false);
        background = &flag("Tlo", false);
        countdown = &flag("Countdown", true);
        bubbles = &flag("Bubbles", false);
        overlay = &flag("RedOverlay", false);
        her = &heroine({8.0f, 0.0f}, 4.0f);
        herAnim = &poses(*her, {{"woda", ParameterKind::Bool},
                                {"plywawgore", ParameterKind::Bool},
                                {"plywawboki", ParameterKind::Bool},
                                {"dead", ParameterKind::Bool},
                                {"isGrounded", ParameterKind::Bool}});
        controller = &her->addComponent<PlayerController>();
        // Her gravity scale of 4 above and this speed of 7 are the land values that the tests look
        // for after she leaves the water. The zone has to remember and restore these two, so a
        // restore to some fixed number would show up as a mismatch.
        controller->movementSpeed = 7.0f;
        controller->deathCzerwoneTlo = overlay;
        SceneObject& pool = area("Pool", {0.0f, 0.0f}, {6.0f, 6.0f});
        // The zone's references are filled in after the component is added but before the first
        // step. Its start-up runs only once stepping begins, so it already finds the heroine, the
        // bar and the warnings in place.
        zone = &pool.addComponent<woda>();
        zone->bohaterka = her;
        zone->anim = herAnim;
        zone->anim3 = warningAnim;
        zone->topienie = warning;
        zone->tlo = background;
        zone->odliczanieSkrypt = countdown;
        zone->babelki = bubbles;
        zone->woda_pasek = &barShown;
        zone->speed = 2.0f;
        barPanel = &barShown;
        // Any fill other than 1 will do here. The zone fills the bar when it starts, during the
        // two steps below, and without this lower value a test expecting 1 could not tell that
        // filling from an untouched image.
        image->setFillAmount(0.3f);
        step(2);
    }
    PhysicsBody& herBody() { return *her->getComponent<PhysicsBody>(); }
    // Tests overwrite timeLeft straight after this call, so the zone must already have taken her
    // in when it returns. If the entry came later, starting from a full supply could wipe out the
    // value a test has just set.
    void dive() { moveTo(*her, {0.0f, 0.0f}); }

    UIImage* image = nullptr;
    SceneObject* barPanel = nullptr;
    SceneObject* warning = nullptr;
    SceneObject* warningAnim = nullptr;
    SceneObject* background = nullptr;
    SceneObject* countdown = nullptr;
    SceneObject* bubbles = nullptr;
    SceneObject* overlay = nullptr;
    SceneObject* her = nullptr;
    Animator* herAnim = nullptr;
    PlayerController* controller = nullptr;
    woda* zone = nullptr;
};

TEST_F(Swimming, EnteringFloatsHerAndStartsTheAirLeavingRefillsItAndGivesHerLandValuesBack) {
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f) << "the zone fills the bar when it starts";
    // She goes in while moving. At 5 units a second one 0.02 s step covers at most 0.1, so from x
    // 2.5 she is still inside the edge at 3 when the entry is checked.
    herBody().setVelocity({5.0f, -10.0f});
    place(*her, {2.5f, 0.0f});
    step();
    EXPECT_TRUE(zone->liczymy);
    EXPECT_TRUE(controller->water);
    EXPECT_TRUE(barPanel->activeSelf());
    EXPECT_TRUE(bubbles->activeSelf());
    EXPECT_TRUE(herAnim->getBool("woda"));

    // One hundred steps of 0.02 s make 2 s, so timeLeft must fall by 2. The bar is measured on its
    // own because it loses a fixed amount per step and is not worked out from the air that is
    // left.
    const int steps = 100;
    const float before = zone->timeLeft;
    const float barBefore = image->fillAmount();
    runSeconds(steps * 0.02);
    EXPECT_NEAR(before - zone->timeLeft, steps * 0.02f, 1e-3f) << "the air counts game time";
    EXPECT_NEAR(barBefore - image->fillAmount(), steps * woda::kBarDrainPerStep, 1e-5f) << "a fixed amount per step";

    moveTo(*her, {8.0f, 0.0f});
    EXPECT_FALSE(zone->liczymy);
    EXPECT_FLOAT_EQ(zone->timeLeft, woda::kFullAirSec);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FALSE(barPanel->activeSelf());
    EXPECT_FALSE(bubbles->activeSelf());
    EXPECT_FALSE(controller->water);
    EXPECT_FLOAT_EQ(herBody().gravityScale(), 4.0f) << "her own gravity scale, not a fixed one";
    EXPECT_FLOAT_EQ(controller->movementSpeed, 7.0f) << "her own walking speed";
    EXPECT_FALSE(herAnim->getBool("woda"));

    // Re-entering starts from a full supply.
    dive();
    // The tolerance of 0.1 s allows for five steps of air, since the clock may already be running
    // while dive() brings her in.
    EXPECT_NEAR(zone->timeLeft, woda::kFullAirSec, 0.1f);
}

TEST_F(Swimming, TheFirstEnteringStepIsAlmostStoppedInTheWater) {
    herBody().setVelocity({0.0f, -20.0f});
    // She starts half a unit above the zone's top edge at y 3 and falls about 0.4 per step.
    // Stepping until liczymy turns true stops at the first step in which the zone counts her,
    // before later steps can change her speed further.
    place(*her, {0.0f, 3.5f});
    ASSERT_TRUE(stepUntil([&] { return zone->liczymy; }));
    // A twenty-fifth of 20 is 0.8, so the bound of 2 leaves room for the speed gravity adds on the
    // way down, yet still fails if the plunge is not cut.
    EXPECT_GT(herBody().velocity().y, -2.0f) << "her plunge is cut to a twenty-fifth";
    EXPECT_LT(herBody().gravityScale(), 0.05f) << "the zone's, then her controller's swimming scale";
}

// One row of the swimming table: the keys held, the vertical speed expected, and whether the poses
// "plywawgore" (up) and "plywawboki" (side) must be on. Both flags are compared exactly, so a pose
// left over from the row before also fails.
struct SwimCase {
    const char* what;
    std::initializer_list<KeyCode> keys;
    float expectedVy;  // in units of speed
    bool up, side;
};

TEST_F(Swimming, UpAndDownSwimAtHalfTheZonesSpeedAndDownWinsOverUp) {
    dive();
    const SwimCase cases[] = {
        {"Up", {KeyCode::UpArrow}, 0.5f, true, false},
        {"W", {KeyCode::W}, 0.5f, true, false},
        {"Down", {KeyCode::DownArrow}, -0.5f, false, false},
        {"Up and Down together go down", {KeyCode::UpArrow, KeyCode::DownArrow}, -0.5f, false, false},
        {"Up and Right: sideways drops the up pose", {KeyCode::UpArrow, KeyCode::RightArrow}, 0.5f, false, true},
    };
    for (const SwimCase& c : cases) {
        SCOPED_TRACE(c.what);
        place(*her, {0.0f, 0.0f});
        // The new keys have to replace those of the case before. Down wins over Up, so a Down key
        // still held from the fourth case would turn the last one into a dive.
        hold(c.keys);
        step(3);
        // With the zone's speed at 2, a factor of 0.5 means 1 unit a second. Three steps at that
        // speed move her only 0.06, and each case starts again from the centre, so the zone's
        // edges never come into play.
        EXPECT_FLOAT_EQ(herBody().velocity().y, c.expectedVy * zone->speed);
        EXPECT_EQ(herAnim->getBool("plywawgore"), c.up);
        EXPECT_EQ(herAnim->getBool("plywawboki"), c.side);
        EXPECT_TRUE(herAnim->getBool("woda"));
    }
}

TEST_F(Swimming, ACrateInTheZoneChangesNothingButTheStoredAxes) {
    SceneObject& crate = body("Crate", "crate", {-8.0f, 0.0f});
    step();
    // The virtual axis gives the zone an input to store while only the crate is inside. Reading -1
    // back shows that the zone did handle the crate, so the unchanged air, bar and gravity below
    // are not just the result of nothing happening.
    engine().virtualInput().setTouchControlsActive(true);
    engine().virtualInput().setVirtualAxis("Horizontal", -1.0f);
    moveTo(crate, {0.0f, 0.0f});
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(zone->movementInputDirection, -1.0f);
    EXPECT_FALSE(zone->liczymy);
    EXPECT_FLOAT_EQ(zone->timeLeft, woda::kFullAirSec);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FALSE(controller->water);
    EXPECT_FALSE(barPanel->activeSelf());
    EXPECT_FLOAT_EQ(herBody().gravityScale(), 4.0f);
}

TEST_F(Swimming, LowAirShowsTheWarningOnTheFirstStep) {
    dive();
    // One step uses 0.02 s of air, so the clock reads about 4.99 after the first step and 4.97
    // after the second. The warning must be up by then.
    zone->timeLeft = 4.99f + 0.02f;
    step(2);
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_TRUE(warningAnim->activeSelf());
    moveTo(*her, {8.0f, 0.0f});
    EXPECT_FALSE(warningAnim->activeSelf());
    EXPECT_TRUE(warning->activeSelf()) << "the warning itself stays shown after leaving";
}

TEST_F(Swimming, SheDrownsOnTheFirstStepBelowZeroNotAtZero) {
    dive();
    // Drowning switches this collider off, which is what the test watches for. The zone object
    // itself stays, so the pointer remains valid through the remaining checks.
    BoxCollider* trigger = zone->object().getComponent<BoxCollider>();
    std::vector<std::pair<float, bool>> seen;  // air left after each step, and the trigger still on
    // The probe is made after the pool, so it sees each step's result once the zone has updated
    // its clock. It records only while liczymy is true, which still holds in the step that drowns
    // her.
    make("Probe").addComponent<StepProbe>([&] {
        if (zone->liczymy) seen.emplace_back(zone->timeLeft, trigger->enabled());
    });
    step();
    seen.clear();
    // The clock must land on 0 exactly, because the first record is compared for equality. That
    // step gives 0 with the trigger still on, and the next gives about -0.02 with the trigger off,
    // which makes the two records expected below.
    zone->timeLeft = 0.02f;  // one step of air, exactly
    ASSERT_TRUE(stepUntil([&] { return !trigger->enabled(); }));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(0.0f, true)) << "at exactly 0 she still breathes";
    EXPECT_LT(seen[1].first, 0.0f);
    EXPECT_FALSE(seen[1].second);
    EXPECT_TRUE(background->activeSelf());
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_TRUE(overlay->activeSelf()) << "her death routine ran";
    // Switching the trigger off ends her stay in the zone only in the following step, so the water
    // flag and the count are checked after one more.
    step();
    EXPECT_FALSE(controller->water);
    EXPECT_FALSE(zone->liczymy) << "the trigger's end stopped the count";
}

TEST_F(Swimming, DrowningRestartsTheLevelOneAndAHalfSecondsLaterEvenWithACheckpoint) {
    SceneObject& light = flag("CheckpointLight", true);
    place(light, {10.0f, 0.0f});
    controller->checkpoint1 = &light;
    // This reference turns empty when the pool is removed, which is how the test notices the
    // restart. After that only the reference and the engine's clock are read, because plain
    // pointers into the old level are no longer valid.
    const ObjectRef pool = &zone->object();
    dive();
    // This is less than one step of air, so the very next counted step goes to about -0.01 and
    // drowns her.
    zone->timeLeft = 0.01f;
    ASSERT_TRUE(stepUntil([&] { return background->activeSelf(); }));
    const double drowned = engine().clock().time();
    ASSERT_TRUE(stepUntil([&] { return !overlay->activeSelf() || !pool; }));
    EXPECT_TRUE(pool) << "first she is put back at the checkpoint";
    EXPECT_NEAR(at(*her).x, 10.0f, 0.01f);
    ASSERT_TRUE(stepUntil([&] { return !pool; })) << "then the level restarts";
    // The restart is seen only at whole steps, so the measured delay may be off by a frame at
    // either end.
    EXPECT_NEAR(engine().clock().time() - drowned, woda::kReloadDelaySec, 2 * kFrameSec);
}

TEST_F(Swimming, BubblesCloseAShareOfTheDistanceEveryStepKeepingTheirDepth) {
    SceneObject& trail = make("Trail");
    trail.transform().setPosition({0.0f, 0.0f, 3.0f});
    SceneObject& target = make("Target");
    place(target, {10.0f, -5.0f});
    babelki& b = trail.addComponent<babelki>();
    b.objectToFollow = &target;
    std::vector<Vec3> after;  // the trail after each step
    make("Probe").addComponent<StepProbe>([&] { after.push_back(trail.transform().position()); });
    ASSERT_TRUE(stepUntil([&] { return !after.empty(); }));
    // The share per step is the speed times the step, 2 * 0.02 = 0.04. From the origin towards
    // (10, -5) the first step therefore gives (0.4, -0.2).
    EXPECT_NEAR(after[0].x, 10.0f * 2.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(after[0].y, -5.0f * 2.0f * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(after[0].z, 3.0f);
    // Now the share would be 1000 * 0.02 = 20, twenty times the distance left. Without a cap at 1
    // the trail would shoot far past the target instead of landing on it.
    b.speed = 1000.0f;  // the share is at most all of the way
    const std::size_t n = after.size();
    ASSERT_TRUE(stepUntil([&] { return after.size() > n; }));
    EXPECT_NEAR(after.back().x, 10.0f, 1e-4f);
}

using HeroWater = ClimbingFixture;

TEST_F(HeroWater, TheAlternateHeroineSwimsInHerWaterAndGetsHerOwnGravityBackOnLeaving) {
    SceneObject& pool = area("Pool", {0.0f, 0.0f}, {4.0f, 4.0f});
    pool.addComponent<HeroWaterArea>().gravityScale = 0.1f;
    SceneObject& crate = body("Crate", "crate", {-8.0f, 0.0f}, 3.0f);
    SceneObject& her = heroine({8.0f, 0.0f}, 2.5f);
    HeroController& hero = her.addComponent<HeroController>();
    hero.setEnabled(false);  // only the water's writes are looked at
    step(2);
    moveTo(crate, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(crate.getComponent<PhysicsBody>()->gravityScale(), 3.0f) << "a crate does not swim";
    moveTo(her, {0.0f, 0.0f});
    EXPECT_TRUE(hero.water);
    EXPECT_FLOAT_EQ(her.getComponent<PhysicsBody>()->gravityScale(), 0.1f);
    moveTo(her, {8.0f, 0.0f});
    EXPECT_FALSE(hero.water);
    EXPECT_FLOAT_EQ(her.getComponent<PhysicsBody>()->gravityScale(), 2.5f);
}

}  // namespace
}  // namespace deeplight::test
