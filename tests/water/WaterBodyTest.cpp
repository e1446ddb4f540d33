// The water's spring surface, impacts, depths, outline, bounds and registry.
#include "water/WaterBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "support/SceneFixture.h"
#include "water/Geometry.h"

namespace deeplight {
namespace {

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

/// Surface node heights and x positions make a column mesh: node k at (x[k], y[k]),
/// its bottom vertex at (x[k], -0.5).
std::vector<Vec3> columns(const std::vector<float>& xs, const std::vector<float>& ys) {
    std::vector<Vec3> v;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        v.emplace_back(xs[k], ys[k], 0.0f);
        v.emplace_back(xs[k], -0.5f, 0.0f);
    }
    return v;
}

class WaterBodyTest : public test::SceneFixture {
protected:
    /// A started water body on its own object; no physics step has run yet.
    WaterBody& makeWater(const std::vector<float>& xs, const std::vector<float>& ys, Vec3 position = {0, 0, 0},
                         Vec3 scale = {1, 1, 1}) {
        SceneObject& o = make("water");
        o.transform().setLocalPosition(position);
        o.transform().setLocalScale(scale);
        WaterBody& w = o.addComponent<WaterBody>();
        w.resolution = static_cast<int>(xs.size());
        w.verts = columns(xs, ys);
        startWithoutStepping();
        return w;
    }
    /// Three nodes at x = 0 resting at height 0, undamped, under a speed limit
    /// they never reach: numbers chosen so that every value of a step is an
    /// exact binary fraction.
    WaterBody& makeExactWater(const std::vector<float>& ys) {
        WaterBody& w = makeWater({0, 0, 0}, ys);
        w.waterLevel = 0.0f;
        w.tension = 0.5f;
        w.damp = 1.0f;
        w.maxVelocity = 10.0f;
        return w;
    }
    void startWithoutStepping() {
        engine().clock().setTimeScale(0.0f);
        step(1, kStep);
        engine().clock().setTimeScale(1.0f);
    }
    static float nodeY(const WaterBody& w, int k) { return w.verts[static_cast<std::size_t>(2 * k)].y; }
};

TEST_F(WaterBodyTest, NodeAtCentreHoldsItsRestHeightWhileOffCentreNodesSwingWithinTheWave) {
    // A one-node water has no neighbours: the node only follows its target height.
    WaterBody& centre = makeWater({0.0f}, {0.5f});
    WaterBody& offCentre = makeWater({0.25f}, {0.5f});
    const float bound = 0.02f * std::abs(std::sin(5.0f));
    float widest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        step(1, kStep);
        ASSERT_EQ(nodeY(centre, 0), 0.5f) << "the wave term vanishes at x = 0, step " << i;
        const float target = centre.waterLevel + offCentre.OverlapSin(0.25f);
        ASSERT_LE(std::abs(target - 0.5f), bound + 1e-6f);
        widest = std::max(widest, std::abs(target - 0.5f));
    }
    EXPECT_GT(widest, bound * 0.95f) << "the target at x = 0.25 should reach close to its bound";
}

TEST_F(WaterBodyTest, FirstStepRiseIsThePullClampedToMaxVelocity) {
    struct Case {
        float height;
        float rise;
    };
    const float pull = 0.015f * 0.5f;
    const Case cases[] = {
        {-0.5f, 1.0f * pull * 0.98f},  // 1 below its target: under the clamp
        {-9.5f, 0.02f},                // 10 below: clamped
        {10.5f, -0.02f},               // 10 above: clamped going down
    };
    for (const Case& c : cases) {
        WaterBody& w = makeWater({0.0f}, {c.height});
        step(1, kStep);
        EXPECT_NEAR(nodeY(w, 0) - c.height, c.rise, 1e-6f) << "start height " << c.height;
        EXPECT_FLOAT_EQ(w.vels[0], c.rise);
    }
}

TEST_F(WaterBodyTest, NodesUpdateInPlaceLeftToRightAndRightmostHasNoRightNeighbour) {
    WaterBody& w = makeExactWater({1, 0, 0});
    step(1, kStep);
    // j = 0: (0 - 1) * 0.25 + (0 - 1) * 0.5 = -0.75 -> 0.25
    // j = 2 reads node 0 already moved: (0.25 - 0) * 0.5 = 0.125
    // j = 4 reads node 2 already moved and nothing on its right: 0.0625
    EXPECT_EQ(nodeY(w, 0), 0.25f);
    EXPECT_EQ(nodeY(w, 1), 0.125f);
    EXPECT_EQ(nodeY(w, 2), 0.0625f);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(w.verts[2 * k + 1].y, -0.5f) << "bottom vertices never move";
}

TEST_F(WaterBodyTest, UnmaskedNeighboursStillPullOnAMovingNode) {
    WaterBody& w = makeExactWater({1, 0, 1});
    w.waveMask = {false, false, true, false, false, false};
    step(1, kStep);
    EXPECT_EQ(nodeY(w, 1), 1.0f);
    EXPECT_EQ(nodeY(w, 0), 1.0f);
    EXPECT_EQ(nodeY(w, 2), 1.0f);
}

TEST_F(WaterBodyTest, ImpactFullUnderItsCentreAndNothingAtItsRadius) {
    // Nodes at world x 6, 8, 10, 12, 14; the impact at 10 with radius 4 reaches
    // exactly to the outer nodes.
    WaterBody& w = makeWater({-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {10, 3, 0}, {8, 2, 1});
    const float F = -3.0f;
    w.AddImpact(10.0f, 4.0f, F);
    const float full = (F / (1.5f * 1.5f)) * kStep;
    EXPECT_FLOAT_EQ(w.vels[4], full);
    EXPECT_FLOAT_EQ(w.vels[2], 0.75f * full) << "half way out: w = 1 - 0.5^2";
    EXPECT_FLOAT_EQ(w.vels[6], 0.75f * full);
    EXPECT_EQ(w.vels[0], 0.0f) << "a node exactly at the radius is left alone";
    EXPECT_EQ(w.vels[8], 0.0f);
    for (int i = 1; i < 10; i += 2) EXPECT_EQ(w.vels[i], 0.0f) << "unmasked vertex " << i;
}

TEST_F(WaterBodyTest, ImpactOfZeroRadiusLeavesTheSurfaceUntouched) {
    WaterBody& w = makeWater({-0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.5f});
    w.AddImpact(0.0f, 0.0f, -10.0f);
    for (float v : w.vels) EXPECT_EQ(v, 0.0f);
}

TEST_F(WaterBodyTest, DepthIsMeasuredAtTheNearestNodeAndTheLeftOneWinsATie) {
    // World x of the nodes: 1, 2, 3 (position 2, scale 2); world heights 1.2, 1.6, 1.4.
    WaterBody& w = makeWater({-0.5f, 0.0f, 0.5f}, {0.1f, 0.3f, 0.2f}, {2, 1, 0}, {2, 2, 1});
    struct Case {
        Vec2 pt;
        float depth;
    };
    const Case cases[] = {
        {{2.5f, -1.0f}, 2.6f},  // exactly between the middle and right node: the middle one
        {{1.5f, 1.0f}, 0.2f},   // between left and middle: the left one
        {{-5.0f, 2.0f}, -0.8f}, // far left, above the surface: negative
        {{2.9f, 0.0f}, 1.4f},   // nearest the right node
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(w.GetSubmerged(c.pt), c.depth) << "point (" << c.pt.x << ", " << c.pt.y << ")";
    }
}

TEST_F(WaterBodyTest, OutlineRunsClockwiseUpTheLeftAlongTheSurfaceDownTheRight) {
    WaterBody& w = makeWater({-0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0, 1, 0}, {4, 2, 1});
    const std::vector<Vec2> expected{{-2, 0}, {-2, 2}, {0, 2}, {2, 2}, {2, 0}};
    EXPECT_EQ(w.asPoly, expected);
    EXPECT_TRUE(Geometry::IsConvexCW(w.asPoly));
}

TEST_F(WaterBodyTest, BoundsAreZeroUntilTheFirstStepThenTopAtTheHighestNodeButNotBelowTheCentre) {
    WaterBody& low = makeWater({-0.5f, 0.0f, 0.5f}, {-0.3f, -0.4f, -0.2f}, {5, 1, 0}, {4, 2, 1});
    WaterBody& high = makeWater({-0.5f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.5f}, {5, 1, 0}, {4, 2, 1});
    EXPECT_EQ(low.bounds.size, Vec3(0.0f));
    EXPECT_EQ(low.bounds.centre, Vec3(0.0f));
    low.maxVelocity = 0.0f;  // keep the nodes where they are
    high.maxVelocity = 0.0f;
    step(1, kStep);
    EXPECT_FLOAT_EQ(low.bounds.min().x, 3.0f);
    EXPECT_FLOAT_EQ(low.bounds.max().x, 7.0f);
    EXPECT_FLOAT_EQ(low.bounds.min().y, 0.0f);
    EXPECT_FLOAT_EQ(low.bounds.max().y, 1.0f) << "all nodes below local 0: the top is the centre height";
    EXPECT_FLOAT_EQ(high.bounds.max().y, 2.0f);
}

TEST_F(WaterBodyTest, BadLayoutSwitchesTheWaterOffWithAMessageAndKeepsItOutOfTheRegistry) {
    const std::size_t before = WaterBody::waterBodies.size();
    struct Case {
        std::vector<bool> mask;
        const char* fragment;
    };
    const Case cases[] = {
        {{true, true, true, false}, "vertex 1"},
        {{true, false}, "fewer than"},
        {{false, false, false, false}, "no vertex"},
    };
    for (const Case& c : cases) {
        engine().log().clear();
        SceneObject& o = make("bad water");
        WaterBody& w = o.addComponent<WaterBody>();
        w.resolution = 2;
        w.verts = columns({-0.5f, 0.5f}, {0.5f, 0.5f});
        w.waveMask = c.mask;
        step(1, kStep);
        EXPECT_FALSE(w.configured());
        EXPECT_FALSE(w.enabled());
        EXPECT_TRUE(engine().log().contains(c.fragment)) << c.fragment;
        EXPECT_TRUE(engine().log().contains("bad water"));
    }
    EXPECT_EQ(WaterBody::waterBodies.size(), before);
}

TEST_F(WaterBodyTest, WaterWithoutAMeshGetsTheColumnLayoutAndSurfaceMask) {
    WaterBody& w = make("water").addComponent<WaterBody>();
    w.resolution = 20;
    startWithoutStepping();
    ASSERT_TRUE(w.configured());
    ASSERT_EQ(w.verts.size(), 40u);
    EXPECT_EQ(w.verts[0], Vec3(-0.5f, 0.5f, 0.0f));
    EXPECT_EQ(w.verts[39], Vec3(0.5f, -0.5f, 0.0f));
    EXPECT_TRUE(w.waveMask[38]);
    EXPECT_FALSE(w.waveMask[39]);
    EXPECT_EQ(w.asPoly.size(), 22u);
}

TEST_F(WaterBodyTest, RegistryKeepsStartOrderAndDropsRemovedWater) {
    const std::size_t before = WaterBody::waterBodies.size();
    WaterBody& a = makeWater({0.0f}, {0.5f});
    WaterBody& b = makeWater({0.0f}, {0.5f});
    ASSERT_EQ(WaterBody::waterBodies.size(), before + 2);
    EXPECT_EQ(WaterBody::waterBodies[before].get(), &a);
    EXPECT_EQ(WaterBody::waterBodies[before + 1].get(), &b);
    scene().remove(a.object());
    step(1, kStep);
    ASSERT_EQ(WaterBody::waterBodies.size(), before + 1);
    EXPECT_EQ(WaterBody::waterBodies[before].get(), &b);
}

TEST_F(WaterBodyTest, ReloadingAWaterSceneHundredTimesKeepsTheRegistryAtItsFirstLoadSize) {
    engine().scenes().registerScene("pool", [](Scene& s, std::string&) {
        for (int i = 0; i < 2; ++i) s.createObject("water").addComponent<WaterBody>();
        return true;
    });
    engine().scenes().load("pool");
    step(2, kStep);
    const std::size_t afterFirstLoad = WaterBody::waterBodies.size();
    for (int i = 0; i < 100; ++i) {
        engine().scenes().reload();
        step(2, kStep);
        ASSERT_EQ(WaterBody::waterBodies.size(), afterFirstLoad) << "after reload " << i + 1;
        for (const Ref<WaterBody>& w : WaterBody::waterBodies) ASSERT_TRUE(w) << "a dead entry stayed";
    }
    engine().scenes().load("test");
    step(1, kStep);
    EXPECT_EQ(WaterBody::waterBodies.size(), afterFirstLoad - 2) << "leaving the pool takes its water away";
}

}  // namespace
}  // namespace deeplight
