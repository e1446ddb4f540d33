// The physics world's step: how many per frame, bodies and transforms kept
// in step both ways, gravity, mass, sleeping, mirroring and scale.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/TerrainCollider.h"
#include "support/SceneFixture.h"
#include "PhysicsTestSupport.h"

namespace deeplight {
namespace {

using test::boxBody;
using test::place;
using test::staticBox;

// Counts its own handler calls, so a test can compare them with the world's stepCount() over the
// same frames.
struct StepCounter : Component {
    int steps = 0;
    void physicsStep() override { ++steps; }
};

class PhysicsWorldTest : public test::SceneFixture {
protected:
    PhysicsWorld& world() { return scene().physics(); }
    /// A flat floor of tiles whose top is at y = 0.
    TerrainCollider& floor(float width = 40.0f) {
        // The box is centred at y = -0.5 and is 1 high, so its top lies at y = 0. With the default
        // width of 40 it spans x = -20 to 20.
        auto& terrain = make("terrain").addComponent<TerrainCollider>();
        terrain.addBox({0.0f, -0.5f}, {width, 1.0f});
        return terrain;
    }
};

struct StepCase {
    const char* what;
    float frameSec;
    float timeScale;
    int frames;
    int steps;
};

// The physics step is 0.02 s, so 60 frames of 1/60 s add up to 1 s and 50 steps, and ten 0.02 s
// frames at half speed to 0.1 s and 5 steps. A 0.25 s frame holds 12 whole steps but is cut to 8,
// as is the 3 s one. All cases share one world and its time accumulator, so their order matters.
TEST_F(PhysicsWorldTest, StepsPerFrameFollowScaledTimeAndCatchUpAtMostEight) {
    const StepCase cases[] = {
        {"60 frames of 1/60 s", 1.0f / 60.0f, 1.0f, 60, 50},
        {"paused", 1.0f / 60.0f, 0.0f, 60, 0},
        {"frames as long as a step", 0.02f, 1.0f, 10, 10},
        {"half speed", 0.02f, 0.5f, 10, 5},
        {"one long frame", 0.25f, 1.0f, 1, 8},
        {"a hitch longer than the cut", 3.0f, 1.0f, 1, 8},
    };
    SceneObject& o = make("counter");
    auto& counter = o.addComponent<StepCounter>();
    step(1, 0.0f);  // start it
    for (const StepCase& c : cases) {
        engine().clock().setTimeScale(c.timeScale);
        // Both counters run on through the cases, so each case compares the difference from its
        // own start.
        const std::uint64_t before = world().stepCount();
        const int handlerBefore = counter.steps;
        step(c.frames, c.frameSec);
        EXPECT_EQ(static_cast<int>(world().stepCount() - before), c.steps) << c.what;
        EXPECT_EQ(counter.steps - handlerBefore, c.steps) << c.what << ": one handler call per world step";
        step(1, 0.0f);  // leaves the accumulator as it is for the next case
    }
}

TEST_F(PhysicsWorldTest, GravityIsSettableAndBodyFallsAndRestsOnTerrain) {
    EXPECT_FLOAT_EQ(world().gravity().y, -9.81f);
    floor();
    SceneObject& crate = make("crate");
    PhysicsBody& body = boxBody(crate, {0.0f, 5.0f});
    runSeconds(0.5);
    // Free fall covers 0.5 * 9.81 * 0.5² = 1.23 m, so the bound is about 3.97; the added 0.2 is
    // tolerance.
    EXPECT_LT(crate.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f + 0.2f) << "free fall for half a second";
    runSeconds(3.0);
    // The crate is 1 high, so its centre rests at 0.5 when its underside touches y = 0.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f) << "rests on the floor's top";
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-3f);
    EXPECT_FALSE(body.isAwake()) << "a resting body goes to sleep";

    world().setGravity({0.0f, 9.81f});
    // Box2D does not apply gravity to a sleeping body, so the crate, asleep since the check above,
    // is woken explicitly after the change. Half a second of upward pull then lifts it about 1.2 m
    // from 0.5, well past 1.
    body.wakeUp();
    runSeconds(0.5);
    EXPECT_GT(crate.transform().position().y, 1.0f) << "upward gravity lifts it";
}

TEST_F(PhysicsWorldTest, SleepingBodyWakesWhenItsGravityScaleIsRaised) {
    // A falling spike is held up by gravity scale 0 until its trap springs.
    SceneObject& spike = make("spike");
    PhysicsBody& body = boxBody(spike, {0.0f, 10.0f});
    body.setGravityScale(0.0f);
    runSeconds(2.0);
    // Stops here if the body is still awake, because the fall below would then prove nothing about
    // waking.
    ASSERT_FALSE(body.isAwake());
    body.setGravityScale(0.3f);
    runSeconds(0.5);
    // At scale 0.3 the pull is 2.94 m/s², which gives about 0.37 m in half a second: the spike
    // ends near 9.63, clearly under 9.9.
    EXPECT_LT(spike.transform().position().y, 9.9f);
}

TEST_F(PhysicsWorldTest, MassIsKeptWhateverTheColliderSize) {
    SceneObject& o = make("heavy");
    PhysicsBody& body = boxBody(o, {0.0f, 0.0f}, {3.0f, 2.0f});
    // The mass is set while the box measures 3 by 2 and must outlast the change to 0.5 by 0.5. A
    // mass worked out from the shape's area would shrink 24 times, and the impulse below would
    // give a far higher speed than 4 / 2 = 2 m/s.
    body.setGravityScale(0.0f);
    body.setMass(2.0f);
    o.getComponent<BoxCollider>()->setSize({0.5f, 0.5f});  // rebuilt before the next step
    step();
    body.addForce({4.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f) << "4 N s on 2 kg";
    body.setFixedRotation(true);  // Box2D recomputes the mass here
    // Clears the first push, so the second impulse is again measured from rest.
    body.setVelocity({0, 0});
    body.addForce({4.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, ForcesAtAPointTurnAndPointVelocityIncludesTheTurn) {
    SceneObject& o = make("wheel");
    PhysicsBody& body = boxBody(o, {0.0f, 0.0f});
    body.setGravityScale(0.0f);
    // Without drag the spin set below stays at 90 deg/s through the step, which the 1.8 degree
    // check relies on.
    body.setAngularDrag(0.0f);
    // The push acts 0.5 m to the right of the centre, so its turning effect is 0.5 * 1, positive
    // and thus counter-clockwise.
    body.addForceAtPosition({0.0f, 1.0f}, {0.5f, 0.0f}, ForceMode::Impulse);
    EXPECT_GT(body.angularVelocity(), 0.0f) << "a push up on the right side turns it counter-clockwise";
    // Removes the straight-line part of the push, leaving the turn as the sole source of the
    // point's velocity.
    body.setVelocity({0, 0});
    body.setAngularVelocity(90.0f);
    EXPECT_NEAR(body.velocityAtPoint({1.0f, 0.0f}).y, kPi / 2.0f, 1e-4f) << "90 deg/s at 1 m: pi/2 m/s";
    step(1, 0.02f);
    EXPECT_NEAR(body.rotation(), 1.8f, 1e-3f) << "degrees after one 0.02 s step";
    EXPECT_NEAR(o.transform().eulerDegrees().z, 1.8f, 1e-3f) << "written back to the transform";
}

TEST_F(PhysicsWorldTest, TeleportedBodyGoesWhereItsObjectWasPutWithoutASmear) {
    SceneObject& o = make("crate");
    PhysicsBody& body = boxBody(o, {0.0f, 0.0f});
    body.setGravityScale(0.0f);
    body.setVelocity({1.0f, 0.0f});
    step(5, 0.02f);
    // Moves the object through its transform between steps; the next step has to take that place
    // over before it moves the body. At 1 m/s for 0.02 s the body then goes from 50 to 50.02, and
    // halfway between previous and current position is 50.01.
    place(o, {50.0f, 20.0f});
    step(1, 0.02f);
    EXPECT_NEAR(body.position().x, 50.02f, 1e-4f) << "moved from the new place, velocity kept";
    EXPECT_NEAR(body.position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(body.previousPosition().x, 50.0f, 1e-4f) << "drawing does not slide in from the old place";
    EXPECT_NEAR(body.interpolatedPosition(0.5f).x, 50.01f, 1e-4f);
}

struct CarryCase {
    const char* what;
    BodyType parentType;  // Static: a plain object moved by its transform
};

// Both carriers travel at 2 m/s for 50 steps of 0.02 s, so they end at x = 2. The rider has its
// own dynamic body but no gravity and no velocity of its own, so any movement in x comes from the
// parent.
TEST_F(PhysicsWorldTest, BodyCarriedAsAChildMovesWithItsParent) {
    const CarryCase cases[] = {{"parent moved by its transform", BodyType::Static},
                               {"parent a kinematic body with a velocity", BodyType::Kinematic}};
    for (const CarryCase& c : cases) {
        SceneObject& carrier = make("carrier");
        place(carrier, {0.0f, 0.0f});
        // Stays null in the case where the loop below moves the carrier by hand.
        PhysicsBody* carrierBody = nullptr;
        if (c.parentType == BodyType::Kinematic) {
            carrierBody = &carrier.addComponent<PhysicsBody>();
            carrierBody->setBodyType(BodyType::Kinematic);
            carrierBody->setVelocity({2.0f, 0.0f});
        }
        SceneObject& rider = make("rider", &carrier);
        PhysicsBody& riderBody = boxBody(rider, {0.0f, 3.0f});
        riderBody.setGravityScale(0.0f);
        for (int i = 0; i < 50; ++i) {
            // The last pass has i = 49 and puts the carrier at 0.04 * 50 = 2.
            if (!carrierBody) place(carrier, {0.04f * (i + 1), 0.0f});  // 2 m/s by hand
            step(1, 0.02f);
        }
        EXPECT_NEAR(rider.transform().position().x, 2.0f, 0.05f) << c.what;
        EXPECT_NEAR(riderBody.position().x, 2.0f, 0.05f) << c.what;
        EXPECT_NEAR(rider.transform().localPosition().x, 0.0f, 0.05f) << c.what << ": stays over its parent";
        // Takes the carrier away and steps once, so the next case starts at the same place without
        // the old one in the way.
        scene().remove(carrier);
        step();
    }
}

TEST_F(PhysicsWorldTest, KinematicMovePositionArrivesInOneStepAndKeepsItsVelocity) {
    SceneObject& o = make("platform");
    PhysicsBody& body = boxBody(o, {0.0f, 0.0f}, {3.0f, 0.5f}, BodyType::Kinematic);
    // Covering 1 m in one 0.02 s step takes 50 m/s. Were that velocity left on the body, the
    // second step below would carry it on to x = 2.
    body.movePosition({1.0f, 0.5f});
    step(1, 0.02f);
    EXPECT_NEAR(body.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body.position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(body.velocity(), Vec2(0.0f, 0.0f)) << "the move's velocity lasts one step";
    step(1, 0.02f);
    EXPECT_NEAR(body.position().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, FacingLeftMirrorsCollidersAndKeepsTheBodyUpright) {
    SceneObject& heroine = make("heroine");
    PhysicsBody& body = boxBody(heroine, {0.0f, 2.0f});
    auto& box = *heroine.getComponent<BoxCollider>();
    box.setOffset({1.0f, 0.5f});
    floor();
    // A half turn about y flips x and leaves y alone, so the offset (1, 0.5) becomes (-1, 0.5).
    // The height is compared with the body's own position because the body has already begun to
    // fall.
    heroine.transform().setEulerDegrees({0.0f, 180.0f, 0.0f});
    step();
    EXPECT_NEAR(box.bounds().center().x, -1.0f, 1e-3f) << "the offset mirrors";
    EXPECT_NEAR(box.bounds().center().y, body.position().y + 0.5f, 1e-3f) << "but not upside down";
    EXPECT_NEAR(body.rotation(), 0.0f, 1e-4f);
    runSeconds(2.0);
    const Vec3 e = heroine.transform().eulerDegrees();
    EXPECT_NEAR(e.y, 180.0f, 1e-3f) << "still faces left after falling and landing";
    // Brings the angle into a range around zero, since a tiny negative tilt may read as almost
    // 360: 359.9 becomes 539.9, then 179.9 after fmod, then -0.1.
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
}

TEST_F(PhysicsWorldTest, ScaleResizesShapesAndResizingAtRunTimeRebuildsThem) {
    SceneObject& o = make("box");
    BoxCollider& box = staticBox(o, {0.0f, 0.0f}, {1.0f, 1.0f});
    o.transform().setLocalScale({2.0f, 3.0f, 1.0f});
    step();
    EXPECT_NEAR(box.bounds().size().x, 2.0f, 0.05f);
    EXPECT_NEAR(box.bounds().size().y, 3.0f, 0.05f);
    // No step follows before the bounds are read, so the query itself has to see the new size: 2
    // times the x scale of 2 is 4.
    box.setSize({2.0f, 1.0f});
    EXPECT_NEAR(box.bounds().size().x, 4.0f, 0.05f) << "a size change is built before the next query";
    auto& circle = make("ball").addComponent<CircleCollider>();
    circle.object().transform().setLocalScale({1.0f, 4.0f, 1.0f});
    // A radius of 0.5 is a diameter of 1, and the larger scale, 4, makes it 4 even along x, where
    // the scale is 1.
    circle.setRadius(0.5f);
    EXPECT_NEAR(circle.bounds().size().x, 4.0f, 0.05f) << "a circle takes the larger scale";
}

TEST_F(PhysicsWorldTest, TemplateCopiesCarryPhysicsFields) {
    registerPhysicsTypes(ComponentRegistry::global());
    SceneObject& original = make("crate");
    PhysicsBody& body = boxBody(original, {0.0f, 0.0f}, {2.0f, 0.5f});
    body.setMass(7.0f);
    body.setGravityScale(0.25f);
    original.getComponent<BoxCollider>()->setTrigger(true);
    SceneObject& copy = scene().instantiate(original);
    const auto* copyBody = copy.getComponent<PhysicsBody>();
    const auto* copyBox = copy.getComponent<BoxCollider>();
    // Ends the test if either component was not copied, because the checks below dereference both
    // pointers.
    ASSERT_TRUE(copyBody && copyBox);
    EXPECT_FLOAT_EQ(copyBody->mass(), 7.0f);
    EXPECT_FLOAT_EQ(copyBody->gravityScale(), 0.25f);
    EXPECT_EQ(copyBox->size(), Vec2(2.0f, 0.5f));
    EXPECT_TRUE(copyBox->isTrigger());
}

}  // namespace
}  // namespace deeplight
