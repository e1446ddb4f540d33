// The alternate heroine: her jump and dash spacing, the dash's direction,
// crouching and standing up, swimming, being held still; and the kill zone
// that revives her at a touched checkpoint or restarts the scene.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PhysicsTestSupport.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "player/HeroController.h"
#include "player/PlayerTypes.h"
#include "player/checkpoint.h"
#include "player/dead.h"
#include "support/SceneFixture.h"

namespace deeplight::test {
namespace {

/// A floor tagged "ground" and the heroine "BOHATERKA" standing on it.
class Hero : public SceneFixture {
protected:
    // The types are registered before the room is built from them.
    Hero() {
        registerPlayerTypes(ComponentRegistry::global());
        buildRoom();
    }
    /// Builds the room in the open scene.
    void buildRoom() {
        // The floor's top is at y = 0. Her box, 1.5 high and centred at 0.8, begins 0.05 above it
        // and settles during the second that buildRoom() runs.
        SceneObject& floor = make("Floor");
        floor.setTag("ground");
        staticBox(floor, {0.0f, -0.5f}, {60.0f, 1.0f});
        her = &make("BOHATERKA");
        her->setTag("Player");
        body = &boxBody(*her, {0.0f, 0.8f}, {0.6f, 1.5f});
        // Kept upright, so that the lower edge of her box stays the level of her feet.
        body->setFixedRotation(true);
        hero = &her->addComponent<HeroController>();
        hero->dashSpeed = 9.0f;
        hero->startDashTime = 0.3f;
        swish = &make("Swish");
        smoke = &make("DashDymek");
        swish->setActive(false);
        smoke->setActive(false);
        hero->swish = swish;
        hero->dashDymek = smoke;
        // Past the first 0.8 s, in which no jump or dash is allowed yet, and landed.
        runSeconds(1.0);
    }
    // Steps before it asks, so at least one frame passes even if the condition already holds.
    // After maxFrames it gives up and returns false, so a condition that is never met fails the
    // test and does not hang it.
    template <class Done>
    bool stepUntil(Done done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            step();
            if (done()) return true;
        }
        return false;
    }
    // The key is down for exactly one frame. The release comes after the step, so the game first
    // sees it in the next one.
    void tap(KeyCode key) {
        engine().input().setKey(key, true);
        step();
        engine().input().setKey(key, false);
    }
    // Read at the moment of the check, so that the expected speed follows the axis and need not
    // assume a full 1 or -1.
    float h() { return engine().input().axisValue("Horizontal"); }

    // These point into the open scene. After another scene is opened they are stale until
    // buildRoom() sets them again.
    SceneObject* her = nullptr;
    PhysicsBody* body = nullptr;
    HeroController* hero = nullptr;
    SceneObject* swish = nullptr;
    SceneObject* smoke = nullptr;
};

TEST_F(Hero, JumpsAtMostOnceInEightTenthsOfASecondEvenInTheAir) {
    ASSERT_TRUE(hero->ground);
    hero->jumpForce = 450.0f;  // a jump that lasts longer than the spacing
    tap(KeyCode::Space);
    // lastStep changes only when a jump is accepted, so comparing it tells a refused press from an
    // accepted one.
    const float first = hero->lastStep;
    EXPECT_GT(first, 0.0f);
    step();
    EXPECT_GT(body->velocity().y, 3.0f) << "pushed up by jumpForce for one step";

    // Set by hand, so that the spacing is the only thing left that can refuse the next press.
    hero->ground = true;  // as if she had landed
    runSeconds(0.5);
    tap(KeyCode::Space);
    EXPECT_FLOAT_EQ(hero->lastStep, first) << "too soon: no second jump";
    EXPECT_FALSE(hero->ground) << "the refused press still clears ground";

    // With the 0.5 s before, more than 0.8 s have now passed since the first jump.
    runSeconds(0.4);
    // Had she landed, the next jump would say nothing about jumping in the air.
    ASSERT_GT(body->transform().position().y, 1.0f) << "still in the air";
    tap(KeyCode::Space);
    EXPECT_GT(hero->lastStep, first) << "in the air again, 0.8 s later";
}

TEST_F(Hero, DashGoesTheWayOfTheInputAtItsStartAndNotAtAllWithout) {
    // Fire1 with no horizontal input: the effects show, she does not move.
    tap(KeyCode::LeftControl);
    EXPECT_TRUE(swish->activeSelf());
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
    runSeconds(HeroController::kSmokeSec + 0.05);
    EXPECT_FALSE(swish->activeSelf());
    EXPECT_FALSE(smoke->activeSelf());

    // X with the input to the left, past the spacing: dashSpeed to the left while it lasts.
    runSeconds(0.5);
    engine().input().setKey(KeyCode::LeftArrow, true);
    // Gives the horizontal input time to turn left before X is pressed, as the dash takes its
    // direction at its start.
    step(3);
    const float dashStart = hero->lastStepp;
    tap(KeyCode::X);
    EXPECT_GT(hero->lastStepp, dashStart);
    step();
    EXPECT_FLOAT_EQ(body->velocity().x, -hero->dashSpeed);
    // The dash is level: gravity adds no fall while it lasts.
    EXPECT_FLOAT_EQ(body->velocity().y, 0.0f);
    runSeconds(hero->dashTime + 0.05);
    EXPECT_FLOAT_EQ(body->velocity().x, h() * HeroController::kLandSpeed) << "the dash is over: walking again";

    // A second dash within 0.8 s of the last is refused.
    const float last = hero->lastStepp;
    tap(KeyCode::X);
    EXPECT_FLOAT_EQ(hero->lastStepp, last);
}

struct CrouchCase {
    const char* what;
    // Only refers to its keys and does not own them. They live as long as the cases array, so a
    // copy of a case must not outlive it.
    std::initializer_list<KeyCode> keys;
    bool crouches;
};

TEST_F(Hero, CrouchesOnlyWhileMovingOnGroundAndStandsUpToHerFullHeight) {
    BoxCollider* box = her->getComponent<BoxCollider>();
    // Taken before any crouch, as the size that each case has to return to.
    const Vec2 full = box->size();
    ASSERT_EQ(hero->standingSize(), full);
    const CrouchCase cases[] = {
        {"Down alone", {KeyCode::DownArrow}, false},
        {"Down while walking", {KeyCode::DownArrow, KeyCode::RightArrow}, true},
        {"S while walking", {KeyCode::S, KeyCode::LeftArrow}, true},
        {"walking alone", {KeyCode::RightArrow}, false},
    };
    for (const CrouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (KeyCode k : c.keys) engine().input().setKey(k, true);
        step(10);
        EXPECT_EQ(box->size() == HeroController::kCrouchSize, c.crouches);
        for (KeyCode k : c.keys) engine().input().setKey(k, false);
        // Time to stop and stand up, so that no case begins with the crouch or the motion of the
        // one before.
        step(30);
        EXPECT_EQ(box->size(), full) << "letting go of Down gives her full height back";
        // The offset has to come back with the size, or her full-height box would no longer be
        // centred on her.
        EXPECT_EQ(box->offset(), Vec2(0.0f, 0.0f));
    }
}

TEST_F(Hero, CrouchingKeepsHerFeetOnTheFloor) {
    BoxCollider* box = her->getComponent<BoxCollider>();
    const float feet = box->bounds().min.y;
    engine().input().setKey(KeyCode::DownArrow, true);
    engine().input().setKey(KeyCode::RightArrow, true);
    step(10);
    ASSERT_EQ(box->size(), HeroController::kCrouchSize);
    // A box shrunk about its centre would lift its lower edge by half the height it lost. The 0.02
    // leaves room for how the body rests on the floor.
    EXPECT_NEAR(box->bounds().min.y, feet, 0.02f);
}

TEST_F(Hero, InWaterSheSwimsSlowlyAndNeitherJumpsNorDashes) {
    // The flag alone puts her in water; the room has none.
    hero->water = true;
    engine().input().setKey(KeyCode::RightArrow, true);
    step(10);
    EXPECT_FLOAT_EQ(hero->hSpeed, HeroController::kWaterSpeed);
    EXPECT_FLOAT_EQ(body->velocity().x, h() * HeroController::kWaterSpeed);
    const float jumped = hero->lastStep, dashed = hero->lastStepp;
    tap(KeyCode::Space);
    // Both dash keys are tried, since either could slip past the check for water.
    tap(KeyCode::X);
    tap(KeyCode::LeftControl);
    EXPECT_FLOAT_EQ(hero->lastStep, jumped);
    EXPECT_FLOAT_EQ(hero->lastStepp, dashed);
    EXPECT_FALSE(swish->activeSelf());
}

TEST_F(Hero, FacesByTheSignOfHerHorizontalScale) {
    // Left comes first, so that the 1 expected after turning right is a real change from -1.
    engine().input().setKey(KeyCode::LeftArrow, true);
    step(5);
    EXPECT_FLOAT_EQ(her->transform().localScale().x, -1.0f);
    engine().input().setKey(KeyCode::LeftArrow, false);
    engine().input().setKey(KeyCode::RightArrow, true);
    step(5);
    EXPECT_FLOAT_EQ(her->transform().localScale().x, 1.0f);
}

TEST_F(Hero, HeldStillSheStopsAndWithoutCanMove2SheIsSwitchedOff) {
    engine().input().setKey(KeyCode::RightArrow, true);
    // She has to be walking, or a velocity of zero would not show that she was stopped.
    step(10);
    hero->canMove = false;
    step();
    EXPECT_EQ(body->velocity(), Vec2(0.0f, 0.0f));
    EXPECT_TRUE(hero->enabled());
    hero->canMove2 = false;
    step();
    EXPECT_FALSE(hero->enabled());
    // Switching her script off leaves the body dynamic, so physics still acts on her.
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
}

// ---------------------------------------------------------------- the kill zone

struct KillCase {
    const char* what;
    bool checkpointTouched;
    bool solid;  // a solid kill zone (collision) instead of a trigger
};

TEST_F(Hero, KillZoneRevivesHerWhereSheFellOnlyOnceTheCheckpointWasTouched) {
    const KillCase cases[] = {
        {"trigger, checkpoint touched: revived", true, false},
        {"solid, checkpoint touched: revived, the water's collider off", true, true},
        {"trigger, checkpoint untouched: the scene restarts", false, false},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Keys belong to the engine and outlast the scene. Left down from the case before, this
        // one would have her walking while buildRoom() lets her settle.
        engine().input().setKey(KeyCode::RightArrow, false);
        ASSERT_TRUE(engine().scenes().openNow("test"));  // each case in a fresh scene
        buildRoom();
        SceneObject& cp = make("Checkpoint");
        checkpoint& point = cp.addComponent<checkpoint>();
        SceneObject& overlay = make("Tlo");
        overlay.setActive(false);
        SceneObject& countdown = make("Countdown");
        SceneObject& water = make("Water");
        // Far to the left of her walk, so she never touches it; only whether its collider is
        // enabled matters.
        BoxCollider& waterBox = staticBox(water, {-20.0f, 0.0f}, {2.0f, 2.0f}, true);
        SceneObject& zone = make("KillZone");
        // Spans x from 2.5 to 3.5. Her box is 0.6 wide, so walking right from 0 she meets it at
        // about x = 2.2.
        staticBox(zone, {3.0f, 0.8f}, {1.0f, 3.0f}, !c.solid);
        dead& kill = zone.addComponent<dead>();
        kill.tlo = &overlay;
        kill.bohaterkaSkrypt = her;
        kill.odliczanieSkrypt = &countdown;
        kill.waterr = &water;
        // Lets the new components start before the checkpoint's flag is set, so that their start
        // cannot undo it.
        step();
        point.isCheckpointActivated = c.checkpointTouched;
        // Turns empty when she is destroyed, while the plain pointer would dangle after a reload.
        const ObjectRef herRef = her;
        engine().input().setKey(KeyCode::RightArrow, true);
        // The overlay coming on marks the moment of the fall, from which the delay is measured.
        ASSERT_TRUE(stepUntil([&] { return overlay.activeSelf(); }));
        const double fell = engine().clock().time();
        EXPECT_FALSE(hero->enabled());
        EXPECT_FALSE(hero->canMove);
        EXPECT_FALSE(countdown.activeSelf());
        EXPECT_EQ(waterBox.enabled(), !c.solid);
        const ObjectRef overlayRef = &overlay;
        // Ends on a revival, which hides the overlay, or on a restart, which destroys her. herRef
        // is tested first, so the overlay is not read once the scene is gone.
        ASSERT_TRUE(stepUntil([&] { return !herRef || !overlayRef->activeSelf(); }));
        // Both moments are seen only at the end of a frame, hence the two frames of tolerance.
        EXPECT_NEAR(engine().clock().time() - fell, dead::kReviveDelaySec, 2 * kFrameSec);
        if (!c.checkpointTouched) {
            step();  // the reload takes effect at the start of the next frame
            EXPECT_FALSE(herRef) << "the scene was reloaded";
            // The remaining checks read objects of the old scene, which no longer exist.
            continue;
        }
        ASSERT_TRUE(herRef);
        EXPECT_TRUE(hero->enabled());
        EXPECT_TRUE(hero->canMove);
        // Checked in the very frame of the revival: the right key is still down, and another step
        // would let walking and gravity change the velocity.
        EXPECT_EQ(body->velocity(), dead::kReviveVelocity);
        EXPECT_TRUE(countdown.activeSelf());
    }
}

}  // namespace
}  // namespace deeplight::test
