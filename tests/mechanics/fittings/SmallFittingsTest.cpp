// The false wall, the lamp, the orbiting light, the turned floor, the carrier
// wheel and the light bar.
#include <gtest/gtest.h>

#include <cmath>

#include "mechanics/fittings/FittingsFixture.h"
#include "mechanics/fittings/circle.h"
#include "mechanics/fittings/kolo.h"
#include "mechanics/fittings/lampka.h"
#include "mechanics/fittings/obrocswiat.h"
#include "mechanics/fittings/swiatloBar.h"
#include "mechanics/fittings/ukrytePomieszczenie.h"
#include "platform/Engine.h"
#include "platform/physics/TriggerBox3D.h"
#include "platform/ui/UIImage.h"

namespace deeplight::test {
namespace {

using SmallFittings = FittingsFixture;

// The crate goes first, while the wall still stands, so its half second inside proves that other
// bodies do not start the countdown. The heroine then enters and the game clock is stopped; a
// reveal that waited on game time would never come, the loop would give up after 1 s and both
// checks below would fail.
TEST_F(SmallFittings, FalseWallGoesThreeTenthsOfASecondOfRealTimeAfterTheHeroineWalksIn) {
    SceneObject& wall = area("FalseWall", {0.0f, 0.0f}, {3.0f, 3.0f});
    wall.addComponent<ukrytePomieszczenie>();
    SceneObject& crate = body("Crate", "crate", {-6.0f, 0.0f});
    SceneObject& her = heroine({6.0f, 0.0f});
    step(2);
    moveTo(crate, {0.0f, 0.0f});
    runSeconds(0.5);
    EXPECT_TRUE(wall.activeSelf()) << "a crate reveals nothing";

    moveTo(her, {0.0f, 0.0f});
    const double entered = engine().clock().realTime();
    engine().clock().setTimeScale(0.0f);
    while (wall.activeSelf() && engine().clock().realTime() - entered < 1.0) step();
    EXPECT_NEAR(engine().clock().realTime() - entered, ukrytePomieszczenie::kRevealSec, 4 * kFrameSec);
    EXPECT_FALSE(wall.activeSelf());
}

TEST_F(SmallFittings, LampIsSwitchedOnByAnyColliderForGood) {
    SceneObject& light = flag("swiatelko", false);
    area("Lamp", {0.0f, 0.0f}).addComponent<lampka>().swiatelko = &light;
    SceneObject& crate = body("Crate", "crate", {-6.0f, 0.0f});
    step(2);
    moveTo(crate, {0.0f, 0.0f});
    EXPECT_TRUE(light.activeSelf());
    moveTo(crate, {-6.0f, 0.0f});
    EXPECT_TRUE(light.activeSelf());
}

TEST_F(SmallFittings, OrbitingLightStartsAboveTurnsClockwiseAndComesBackEveryPiSeconds) {
    SceneObject& centre = make("Kira");
    place(centre, {3.0f, -1.0f});
    SceneObject& o = make("Orb");
    circle& orb = o.addComponent<circle>();
    orb.boh = &centre;
    // The speed and radius are checked first because the expected points are worked out from them:
    // 2 radians a second times pi/16 s is pi/8 a frame, so four frames make a quarter turn.
    ASSERT_EQ(orb.RotateSpeed, 2.0f);
    ASSERT_EQ(orb.Radius, 1.1f);
    // Frames of a quarter of pi/2 seconds: the angle lands on the compass points.
    const float frame = kPi / 16.0f;
    step(1, frame);  // start
    // The starting frame may already have moved the orb and its angle, so both are put back here;
    // angle 0 is the top of the circle and the frame counts below start from it.
    o.transform().setPosition({0.0f, 0.0f, 0.0f});
    orb._angle = 0.0f;
    struct Case {
        int frames;  // after how many more frames
        Vec2 expected;
    };
    const Case cases[] = {
        {4, {3.0f + 1.1f, -1.0f}},   // pi/4 s: a quarter turn, clockwise to the right
        {4, {3.0f, -1.0f - 1.1f}},   // half a turn: below
        {4, {3.0f - 1.1f, -1.0f}},   // left
        {4, {3.0f, -1.0f + 1.1f}},   // pi s: on top again
    };
    for (const Case& c : cases) {
        step(c.frames, frame);
        EXPECT_NEAR(at(o).x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at(o).y, c.expected.y, 1e-4f);
    }
    EXPECT_FLOAT_EQ(o.transform().position().z, 0.0f);
    place(centre, {10.0f, 10.0f});
    step(1, frame);
    EXPECT_NEAR(glm::length(at(o) - Vec2(10.0f, 10.0f)), 1.1f, 1e-4f) << "the orbit follows its centre";
}

TEST_F(SmallFittings, TurnedFloorTurnsAQuarterAboutItsOwnXAxisOnce) {
    SceneObject& floor = make("Floor");
    // The tilt tells the floor's own x axis from the world's: a turn about world x would leave the
    // floor's y axis along world x and swing its x axis away from up, and the checks below would
    // fail.
    floor.transform().setLocalEulerDegrees({0.0f, 0.0f, 90.0f});  // its own x now points up
    make("World").addComponent<obrocswiat>().podloga = &floor;
    step(3);
    // About its own x (world up), its own y (world -x) turns toward world z.
    const Vec3 y = floor.transform().transformDirection({0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(y.x, 0.0f, 1e-5f);
    EXPECT_NEAR(y.y, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(y.z), 1.0f, 1e-5f);
    const Vec3 x = floor.transform().transformDirection({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(x.y, 1.0f, 1e-5f) << "its own x axis stays where it was";
}

TEST_F(SmallFittings, CarrierWheelCarriesWhatHoldsTheHeroineWhileHer3DColliderIsInside) {
    SceneObject& wheel = make("Wheel");
    // The box reaches 1 to each side. At x 1.2 the rig's origin is outside it, so what counts is
    // that the box on the feet overlaps it, and the object attached is the rig, the parent of the
    // tagged feet.
    wheel.addComponent<TriggerBox3D>().setSize({2.0f, 2.0f, 2.0f});
    wheel.addComponent<kolo>();
    SceneObject& rig = make("Rig");
    place(rig, {5.0f, 0.0f});
    SceneObject& feet = make("Feet", &rig);
    feet.setTag("Player");
    feet.addComponent<TriggerBox3D>();
    step(2);
    place(rig, {1.2f, 0.0f});
    step(3);
    ASSERT_EQ(rig.parent(), &wheel);
    EXPECT_EQ(at(rig), (Vec2{1.2f, 0.0f})) << "attached keeping its world position";
    // No step is needed here: as a child the rig moves with the wheel's transform at once, 1.2 +
    // 0.5 = 1.7.
    place(wheel, {0.5f, 0.0f});
    EXPECT_NEAR(at(rig).x, 1.7f, 1e-5f) << "it rides with the wheel";
    rig.transform().setPosition({8.0f, 0.0f, 0.0f});
    step(3);
    EXPECT_EQ(rig.parent(), nullptr);
    EXPECT_EQ(at(rig), (Vec2{8.0f, 0.0f}));
}

TEST_F(SmallFittings, LightBarHolderSetsAndReadsTheFillAndColourOfTheBarThatWokeLast) {
    // The bar's image is held by the class, not by an object, so these calls come before a bar is
    // made and depend on no bar having been left from elsewhere.
    swiatloBar::SetHealthBarValue(0.5f);  // no bar: nothing happens
    EXPECT_EQ(swiatloBar::GetHealthBarValue(), 0.0f);
    SceneObject& bar = make("LightBar");
    UIImage& image = bar.addComponent<UIImage>();
    bar.addComponent<swiatloBar>();
    swiatloBar::SetHealthBarValue(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f) << "clamped";
    swiatloBar::SetHealthBarValue(0.25f);
    EXPECT_EQ(swiatloBar::GetHealthBarValue(), 0.25f);
    swiatloBar::SetHealthBarColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(image.color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // After the removal and a step the shared reference must read as null, or the static calls
    // would go on using an image that no longer exists.
    scene().remove(bar);
    step();
    EXPECT_EQ(swiatloBar::HealthBarImage.get(), nullptr) << "a bar that is gone reads as none";
}

}  // namespace
}  // namespace deeplight::test
