// The per-edge drag and lift of exactly floating bodies.
#include "water/DragLift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "water/Geometry.h"

namespace deeplight {
namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }

TEST(DragLiftTest, EdgeFacingTheMotionIsBrakedAgainstItAndPushedAcrossIt) {
    // The bottom edge of a clockwise box runs right to left; its outward normal is down.
    const Vec2 p1{1, 0}, p2{0, 0};
    struct Case {
        Vec2 velocity;
        float density;
    };
    // Each velocity has a negative y, so part of it runs along the downward normal and the edge
    // faces the motion. For {1, -1} at density 0.997, v̂ is (0.7071, -0.7071), facing is 0.7071
    // and pressure is 0.997, so the expected drag is -0.705 along the motion and the expected lift
    // 0.4985 across it.
    const Case cases[] = {{{0, -2}, 1.0f}, {{1, -1}, 0.997f}, {{-3, -0.5f}, 1.2f}, {{0.2f, -4}, 0.5f}};
    for (const Case& c : cases) {
        DragLift::EdgeForce f;
        ASSERT_TRUE(DragLift::edgeForce(p1, p2, c.velocity, c.density, f));
        const Vec2 along = c.velocity / length(c.velocity);
        const float facing = -along.y;  // normal (0, -1) · v̂
        const float pressure = 0.5f * c.density * dot(c.velocity, c.velocity);
        // The force acts at the middle of the edge, and halving 0 and 1 is exact, so no tolerance
        // is needed.
        EXPECT_EQ(f.point, Vec2(0.5f, 0.0f));
        EXPECT_NEAR(dot(f.drag, along), -pressure * facing, 1e-4f) << "drag opposes the motion";
        EXPECT_NEAR(std::abs(dot(f.drag, Vec2(-along.y, along.x))), 0.0f, 1e-5f);
        EXPECT_NEAR(dot(f.lift, along), 0.0f, 1e-5f) << "lift is across the motion";
        // Lift grows with how much the motion runs along the edge (toward p2 → p1 here).
        EXPECT_NEAR(dot(f.lift, Vec2(-along.y, along.x)), pressure * facing * along.x, 1e-4f);
    }
}

TEST(DragLiftTest, EdgeFacingAwayOrAtRestGetsNothing) {
    const Vec2 p1{1, 0}, p2{0, 0};
    // In turn: moving against the normal, sliding along the edge, at rest, and moving with the
    // normal at a speed of 0.000005, which is below the length that unit turns into zero in the
    // next test.
    const Vec2 velocities[] = {{0, 2}, {3, 0}, {0, 0}, {0, -0.000005f}};
    for (const Vec2& v : velocities) {
        DragLift::EdgeForce f;
        EXPECT_FALSE(DragLift::edgeForce(p1, p2, v, 1.0f, f)) << "velocity (" << v.x << ", " << v.y << ")";
    }
}

TEST(DragLiftTest, UnitOfATinyVectorIsZero) {
    EXPECT_EQ(DragLift::unit({0.00001f, 0}), Vec2(0, 0));
    EXPECT_EQ(DragLift::unit({3, 4}), Vec2(0.6f, 0.8f));
}

TEST(DragLiftTest, SurfaceEdgeInsideTheHullIsNotPartOfTheOutlineButCornerEdgesAre) {
    // A 2 x 2 box centred on a flat surface at y = 0.
    const std::vector<Vec2> hull = Geometry::ConvexHull(std::vector<Vec2>{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
    // The extra surface node at x = 0 lies inside the box, so the cut has five points: (-1, -1),
    // (-1, 0), (0, 0), (1, 0) and (1, -1).
    const std::vector<Vec2> water{{-5, -5}, {-5, 0}, {0, 0}, {5, 0}, {5, -5}};
    const std::vector<Vec2> submerged = Geometry::ClipPoly(hull, water);
    ASSERT_EQ(submerged.size(), 5u);
    int surfaceEdges = 0, outlineEdges = 0;
    for (std::size_t i = 0; i < submerged.size(); ++i) {
        const Vec2 p1 = submerged[i], p2 = submerged[(i + 1) % submerged.size()];
        const bool onSurface = p1.y == 0.0f && p2.y == 0.0f;
        // A surface edge can end on a side of the hull, as it does at (-1, 0), yet it runs through
        // the interior, so one touching end must not make it part of the outline.
        EXPECT_EQ(DragLift::touchesHull(hull, p1, p2), !onSurface)
            << "edge (" << p1.x << ", " << p1.y << ") -> (" << p2.x << ", " << p2.y << ")";
        (onSurface ? surfaceEdges : outlineEdges)++;
    }
    EXPECT_EQ(surfaceEdges, 2) << "the surface node at x = 0 splits the surface in two";
    EXPECT_EQ(outlineEdges, 3);
}

}  // namespace
}  // namespace deeplight
