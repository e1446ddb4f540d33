// Floating bodies: the circle and exact methods, entry impacts, drags, drag and
// lift, which water acts, and a box that settles half under.
#include "water/BuoyantBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "support/SceneFixture.h"
#include "water/Geometry.h"
#include "water/WaterBody.h"

namespace deeplight {
namespace {

constexpr float kStep = 0.02f;  // frames of one physics step each
constexpr float kG = 9.81f;     // the world's default gravity, downward

class BuoyantBodyTest : public test::SceneFixture {
protected:
    /// Still water (no standing wave) 10 x 10 around (x, 0): surface at y = 5, bottom at -5.
    /// Node 10 of 21 sits exactly under x.
    WaterBody& stillWater(float x = 0.0f, float density = 0.997f) {
        SceneObject& o = make("water");
        o.transform().setLocalPosition({x, 0, 0});
        o.transform().setLocalScale({10, 10, 1});
        WaterBody& w = o.addComponent<WaterBody>();
        w.resolution = 21;
        w.amplitude = 0.0f;
        w.density = density;
        return w;
    }
    /// A floating 1 x 1 box at p that only moves by what the water does to it.
    BuoyantBody& box(Vec2 p, BuoyancyMethod method, float mass = 1.0f) {
        SceneObject& o = make("box");
        o.transform().setLocalPosition({p.x, p.y, 0});
        PhysicsBody& body = o.addComponent<PhysicsBody>();
        body.setMass(mass);
        body.setGravityScale(0.0f);
        body.setLinearDrag(0.0f);
        body.setAngularDrag(0.0f);
        o.addComponent<BoxCollider>();
        BuoyantBody& b = o.addComponent<BuoyantBody>();
        b.buoyancyMethod = method;
        b.pts = {{{0, 0}, 0.5f}};
        return b;
    }
    static PhysicsBody& bodyOf(BuoyantBody& b) { return *b.object().getComponent<PhysicsBody>(); }
    /// Velocity change of a body at rest that feels `area` of displaced water for one step.
    static float liftAfterOneStep(float area, float density, float mass) { return kG * density * area / mass * kStep; }
};

TEST_F(BuoyantBodyTest, CircleForceGrowsWithTheSubmergedPartOfItsDiameterUpToFullArea) {
    struct Case {
        float centreY;
        float area;  // displaced area of a circle of radius 0.5
    };
    const float full = kPi * 0.25f;
    const Case cases[] = {
        {5.5f, 0.0f},          // centre exactly rad above the surface: dry
        {5.25f, full / 4.0f},  // a quarter of the diameter under
        {5.0f, full / 2.0f},
        {4.5f, full},          // just under
        {-3.0f, full},         // far below still displaces only the circle
    };
    for (const Case& c : cases) {
        WaterBody& water = stillWater();
        water.drag = 0.0f;
        water.angularDrag = 0.0f;
        BuoyantBody& b = box({0, c.centreY}, BuoyancyMethod::Circles);
        step(1, kStep);
        EXPECT_NEAR(bodyOf(b).velocity().y, liftAfterOneStep(c.area, 0.997f, 1.0f), 1e-5f) << "centre y " << c.centreY;
        EXPECT_EQ(b.isSub, c.area > 0.0f) << "centre y " << c.centreY;
        scene().remove(water.object());
        scene().remove(b.object());
        step(1, kStep);
    }
}

TEST_F(BuoyantBodyTest, DryCirclesInTouchingBoundsKeepTheStartDragsAndWetOnesTakeTheWaters) {
    stillWater();
    BuoyantBody& dry = box({3, 5.5f}, BuoyancyMethod::Circles);  // box bottom on the surface, circle dry
    BuoyantBody& wet = box({-3, 4.0f}, BuoyancyMethod::Circles);
    bodyOf(dry).setLinearDrag(0.3f);
    bodyOf(dry).setAngularDrag(0.4f);
    bodyOf(wet).setLinearDrag(0.3f);
    step(1, kStep);
    EXPECT_FALSE(dry.isSub);
    EXPECT_FLOAT_EQ(bodyOf(dry).linearDrag(), 0.3f);
    EXPECT_FLOAT_EQ(bodyOf(dry).angularDrag(), 0.4f);
    EXPECT_TRUE(wet.isSub);
    EXPECT_FLOAT_EQ(bodyOf(wet).linearDrag(), 2.0f);
    EXPECT_FLOAT_EQ(bodyOf(wet).angularDrag(), 2.0f);
    // Lifted out, it gets its own drags back.
    bodyOf(wet).object().transform().setPosition({-3, 8, 0});
    step(2, kStep);
    EXPECT_FALSE(wet.isSub);
    EXPECT_FLOAT_EQ(bodyOf(wet).linearDrag(), 0.3f);
}

TEST_F(BuoyantBodyTest, FallingInSendsOneImpactOfVerticalVelocityTimesMass) {
    for (BuoyancyMethod method : {BuoyancyMethod::Circles, BuoyancyMethod::Exact}) {
        WaterBody& water = stillWater();
        water.damp = 0.0f;  // the surface forgets its velocities every step: what is left is this step's impact
        BuoyantBody& b = box({0, 6.0f}, method, 2.0f);
        bodyOf(b).setVelocity({0, -5});
        step(1, kStep);
        int frames = 1;
        while (!b.isSub && frames < 50) {
            EXPECT_EQ(water.vels[20], 0.0f);
            step(1, kStep);
            ++frames;
        }
        ASSERT_TRUE(b.isSub) << "method " << int(method);
        const float F = -5.0f * 2.0f;
        EXPECT_FLOAT_EQ(water.vels[20], F / (1.5f * 1.5f) * kStep) << "method " << int(method);
        for (int i = 0; i < 10; ++i) {
            step(1, kStep);
            ASSERT_TRUE(b.isSub);
            EXPECT_EQ(water.vels[20], 0.0f) << "a second impact " << i + 1 << " steps in, method " << int(method);
        }
        scene().remove(water.object());
        scene().remove(b.object());
        step(1, kStep);
    }
}

TEST_F(BuoyantBodyTest, ExactHullInsideTheWatersBoundsButOutsideItsOutlineCountsDry) {
    // A diamond off the water's top left corner: the boxes overlap, the shapes do not,
    // and clipping leaves fewer than 3 points.
    stillWater();
    SceneObject& o = make("diamond");
    o.transform().setLocalPosition({-5.4f, 5.4f, 0});
    PhysicsBody& body = o.addComponent<PhysicsBody>();
    body.setGravityScale(0.0f);
    o.addComponent<PolygonCollider>().setPoints({{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}});
    BuoyantBody& b = o.addComponent<BuoyantBody>();
    b.buoyancyMethod = BuoyancyMethod::Exact;
    step(1, kStep);
    ASSERT_EQ(b.worldHull().size(), 4u) << "the hull was taken to world space, so the bounds did overlap";
    EXPECT_LT(b.submerged.size(), 3u);
    EXPECT_FALSE(b.isSub);
    EXPECT_EQ(body.velocity(), Vec2(0, 0));
}

TEST_F(BuoyantBodyTest, OnlyTheEarlierRegisteredWaterActsWhereTwoOverlap) {
    for (BuoyancyMethod method : {BuoyancyMethod::Circles, BuoyancyMethod::Exact}) {
        WaterBody& first = stillWater(0.0f, 1.0f);
        WaterBody& second = stillWater(2.0f, 3.0f);
        first.drag = 0.0f;
        second.drag = 5.0f;
        BuoyantBody& b = box({1, 0}, method);
        step(1, kStep);
        const float area = method == BuoyancyMethod::Circles ? kPi * 0.25f : 1.0f;
        EXPECT_NEAR(bodyOf(b).velocity().y, liftAfterOneStep(area, 1.0f, 1.0f), 1e-5f) << "method " << int(method);
        EXPECT_NEAR(bodyOf(b).velocity().x, 0.0f, 1e-6f) << "at rest there is no drag or lift";
        EXPECT_NE(bodyOf(b).linearDrag(), 5.0f);
        scene().remove(first.object());
        scene().remove(second.object());
        scene().remove(b.object());
        step(1, kStep);
    }
}

TEST_F(BuoyantBodyTest, ExactBodyMovingSidewaysIsBrakedOnItsLeadingFaceOnly) {
    stillWater();
    BuoyantBody& b = box({0, 0}, BuoyancyMethod::Exact);
    bodyOf(b).setVelocity({2, 0});
    step(1, kStep);
    // Leading face: length 1, facing 1, v² = 4: drag 0.5 · 0.997 · 4. Its lift is zero
    // (the motion runs across the face), top and bottom faces are edge-on.
    const float drag = 0.5f * 0.997f * 4.0f;
    EXPECT_NEAR(bodyOf(b).velocity().x, 2.0f - drag * kStep, 1e-4f);
    EXPECT_NEAR(bodyOf(b).velocity().y, liftAfterOneStep(1.0f, 0.997f, 1.0f), 1e-4f);
    EXPECT_NEAR(bodyOf(b).angularVelocity(), 0.0f, 1e-3f) << "the forces act through the centre";
}

TEST_F(BuoyantBodyTest, BoxOfHalfTheWatersDensitySettlesHalfUnder) {
    // A pool 20 wide and 3 deep with the shipped tuning (standing wave, splashes),
    // and a crate with the drags a designer would give it.
    SceneObject& pool = make("pool");
    pool.transform().setLocalScale({20, 3, 1});
    WaterBody& water = pool.addComponent<WaterBody>();
    SceneObject& o = make("crate");
    o.transform().setLocalPosition({0, 2.5f, 0});  // its bottom 1 above the surface
    PhysicsBody& body = o.addComponent<PhysicsBody>();
    body.setMass(0.5f * water.density);  // 1 x 1: half the water's density
    body.setLinearDrag(1.0f);
    body.setAngularDrag(1.0f);
    o.addComponent<BoxCollider>();
    BuoyantBody& b = o.addComponent<BuoyantBody>();
    b.buoyancyMethod = BuoyancyMethod::Exact;
    runSeconds(10.0, kStep);
    ASSERT_TRUE(b.isSub);
    // The area under water, whichever way the crate has turned.
    const float underFraction = Geometry::PolyArea(b.submerged) / b.bodyArea;
    EXPECT_NEAR(underFraction, 0.5f, 0.025f);
}

TEST_F(BuoyantBodyTest, BodyWithoutAColliderIsSwitchedOffWithAMessage) {
    SceneObject& o = make("lonely");
    o.addComponent<PhysicsBody>();
    BuoyantBody& b = o.addComponent<BuoyantBody>();
    step(1, kStep);
    EXPECT_FALSE(b.enabled());
    EXPECT_TRUE(engine().log().contains("lonely"));
}

TEST_F(BuoyantBodyTest, HullIsTheCleanConvexOutlineAndAreaFollowsTheScale) {
    SceneObject& o = make("plank");
    o.transform().setLocalScale({2, 3, 1});
    o.addComponent<PhysicsBody>();
    // A repeated corner and a middle point on an edge clean away.
    o.addComponent<PolygonCollider>().setPoints({{-1, -0.25f}, {0, -0.25f}, {1, -0.25f}, {1, 0.25f}, {1, 0.25f}, {-1, 0.25f}});
    BuoyantBody& b = o.addComponent<BuoyantBody>();
    step(1, kStep);
    ASSERT_EQ(b.convex.size(), 4u);
    EXPECT_TRUE(Geometry::IsConvexCW(b.convex));
    for (Vec2 corner : {Vec2(-1, -0.25f), Vec2(-1, 0.25f), Vec2(1, 0.25f), Vec2(1, -0.25f)}) {
        EXPECT_NE(std::find(b.convex.begin(), b.convex.end(), corner), b.convex.end()) << corner.x << ", " << corner.y;
    }
    EXPECT_FLOAT_EQ(b.bodyArea, 1.0f * 2.0f * 3.0f);
    EXPECT_FLOAT_EQ(b.impactRadius, std::sqrt(6.0f / kPi));
}

}  // namespace
}  // namespace deeplight
