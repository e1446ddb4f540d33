// Collider outlines split into Box2D's convex pieces, terrain tiles merged
// into boxes, and hinge joints.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/HingeJoint.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/PolygonSplitter.h"
#include "platform/physics/TerrainCollider.h"
#include "support/SceneFixture.h"
#include "PhysicsTestSupport.h"

namespace deeplight {
namespace {

using test::boxBody;
using test::place;

// signedArea2 gives twice the area, hence the half. The result is positive for counter-clockwise
// corners, which the split test uses to check the winding. Just the first `count` points of the
// shape are in use.
float area(const ColliderShape& s) {
    std::vector<Vec2> pts(s.points.begin(), s.points.begin() + s.count);
    return 0.5f * PolygonSplitter::signedArea2(pts);
}

// Corners run counter-clockwise from (radius, 0). The area is half the number of corners times
// radius squared times the sine of the corner angle; for twelve corners and radius 1 that is 6 x
// 0.5 = 3.
std::vector<Vec2> regular(int corners, float radius) {
    std::vector<Vec2> pts;
    for (int k = 0; k < corners; ++k) {
        const float a = 2.0f * kPi * k / corners;
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return pts;
}

// Even corners lie at radius 2 and odd ones at 0.7, so five tips make ten corners. The inner ones
// are deep enough to bend inwards, which makes the outline concave.
std::vector<Vec2> star(int tips) {
    std::vector<Vec2> pts;
    for (int k = 0; k < 2 * tips; ++k) {
        const float a = kPi * k / tips;
        const float r = k % 2 == 0 ? 2.0f : 0.7f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

struct SplitCase {
    const char* what;
    std::vector<Vec2> outline;
    // Zero means that the test works the area out from the outline itself, as it does for the
    // star.
    float area;        // of the outline
    int maxPieces;     // a good split needs no more
};

TEST(PolygonSplitterTest, PiecesAreConvexSmallAndCoverTheOutline) {
    const float twelveArea = 0.5f * 12 * std::sin(2.0f * kPi / 12);
    // With Box2D's usual limit of eight corners a piece, the first piece of a convex outline
    // covers eight corners and a further one adds six. Twelve corners thus need two pieces (up to
    // 14), and thirty need five, since four reach just 26.
    const SplitCase cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1},
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f, 1},
        {"square with a repeated corner and a mid-edge point", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5.0f, 2},
        {"U shape", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 7.0f, 3},
        {"twelve corners, convex", regular(12, 1.0f), twelveArea, 2},
        {"thirty corners, convex", regular(30, 1.0f), 0.5f * 30 * std::sin(2.0f * kPi / 30), 5},
        {"five-pointed star", star(5), 0.0f, 7},
    };
    for (const SplitCase& c : cases) {
        std::vector<ColliderShape> pieces;
        ASSERT_TRUE(PolygonSplitter::split(c.outline, pieces)) << c.what;
        EXPECT_LE(static_cast<int>(pieces.size()), c.maxPieces) << c.what;
        float total = 0.0f;
        for (const ColliderShape& p : pieces) {
            EXPECT_GE(p.count, 3) << c.what;
            EXPECT_LE(p.count, kMaxPieceCorners) << c.what;
            std::vector<Vec2> pts(p.points.begin(), p.points.begin() + p.count);
            EXPECT_TRUE(PolygonSplitter::isConvex(pts)) << c.what;
            EXPECT_GT(area(p), 0.0f) << c.what << ": counter-clockwise";
            total += area(p);
        }
        // The outline may be given clockwise, which makes its signed area negative, so the
        // absolute value is taken. The pieces are counter-clockwise and add up to a positive
        // total.
        const float expected = c.area > 0 ? c.area : std::fabs(0.5f * PolygonSplitter::signedArea2(c.outline));
        EXPECT_NEAR(total, expected, 1e-4f) << c.what << ": the pieces cover the outline without overlap";
    }
}

TEST(PolygonSplitterTest, DegenerateOutlinesGiveNoPieces) {
    const std::vector<std::vector<Vec2>> outlines = {
        {}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, NAN}, {2, 2}},
    };
    for (const auto& o : outlines) {
        std::vector<ColliderShape> pieces;
        // No corners, two corners, corners on one line, one corner repeated and a corner that is
        // not a number must all be refused, with the output left empty.
        EXPECT_FALSE(PolygonSplitter::split(o, pieces)) << testing::PrintToString(o.size());
        EXPECT_TRUE(pieces.empty());
    }
}

class PhysicsShapeTest : public test::SceneFixture {};

TEST_F(PhysicsShapeTest, ConcavePolygonColliderHoldsABallInItsHollow) {
    SceneObject& cup = make("cup");
    cup.addComponent<PolygonCollider>().setPoints(
        {{-2, 0}, {2, 0}, {2, 3}, {1.5f, 3}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3}, {-2, 3}});
    // The two walls and the floor cannot be covered by fewer than three convex pieces.
    EXPECT_GE(cup.getComponent<PolygonCollider>()->pieceCount(), 3);
    SceneObject& ball = make("ball");
    place(ball, {0.0f, 2.0f});
    ball.addComponent<PhysicsBody>();
    ball.addComponent<CircleCollider>().setRadius(0.3f);
    runSeconds(2.0);
    // The hollow's floor is at y 0.5 and the ball's radius is 0.3, so it comes to rest at 0.8.
    EXPECT_NEAR(ball.transform().position().y, 0.8f, 0.05f) << "rests on the hollow's floor, not the hull's";
}

TEST_F(PhysicsShapeTest, DegeneratePolygonColliderLogsAndCollidesWithNothing) {
    SceneObject& o = make("flat");
    auto& poly = o.addComponent<PolygonCollider>();
    poly.setPoints({{0, 0}, {1, 0}, {2, 0}});
    step();
    EXPECT_EQ(poly.pieceCount(), 0);
    // The circle is centred on the flat outline itself, so a shape made from it in spite of the
    // refusal would be found here.
    EXPECT_EQ(scene().physics().overlapCircle({1, 0}, 0.5f, kAllLayers), nullptr);
}

TEST_F(PhysicsShapeTest, TileGridMergesIntoFewBoxesOnOneBody) {
    // Rows from the top; 1 is solid.
    const std::vector<std::uint8_t> tiles = {
        0, 0, 0, 0, 0, 0,  //
        1, 0, 0, 0, 0, 1,  //
        1, 1, 1, 1, 1, 1,  //
        1, 1, 1, 1, 1, 1,  //
    };
    SceneObject& level = make("level");
    auto& terrain = level.addComponent<TerrainCollider>();
    const int bodiesBefore = scene().physics().bodyCount();
    // The position is the grid's top left corner and rows go downwards: row 0 covers y 4 to 3 and
    // the last row ends at y 0. The 14 solid tiles, 3 + 3 + 8, become three boxes.
    terrain.addTileGrid(tiles, 6, {0.0f, 4.0f}, {1.0f, 1.0f});
    EXPECT_EQ(terrain.shapeCount(), 3) << "two pillars of 3 and the middle block of 4 x 2";
    step(1, 0.02f);
    // The boxes are counted straight after the call, but the body and its fixtures are counted
    // after a step.
    EXPECT_EQ(scene().physics().bodyCount(), bodiesBefore + 1);
    EXPECT_EQ(scene().physics().fixtureCount(), 3);
    const Bounds2D b = terrain.bounds();
    EXPECT_NEAR(b.min.x, 0.0f, 0.02f);
    EXPECT_NEAR(b.max.x, 6.0f, 0.02f);
    EXPECT_NEAR(b.min.y, 0.0f, 0.02f);
    EXPECT_NEAR(b.max.y, 3.0f, 0.02f);
    // Both points lie in row 1, between y 3 and 2. Column 0 is solid there and column 2 is empty,
    // so merging must not have filled the gap.
    EXPECT_NE(scene().physics().overlapPoint({0.5f, 2.5f}, kAllLayers), nullptr) << "left pillar";
    EXPECT_EQ(scene().physics().overlapPoint({2.5f, 2.5f}, kAllLayers), nullptr) << "the gap";
}

TEST_F(PhysicsShapeTest, HingedBodySwingsOnAFixedRadiusAndHonoursItsLimits) {
    SceneObject& bob = make("bob");
    PhysicsBody& body = boxBody(bob, {2.0f, 0.0f}, {0.2f, 0.2f});
    auto& hinge = bob.addComponent<HingeJoint>();
    hinge.setAnchor({-2.0f, 0.0f});   // the pin at the world origin
    // No connected body is set, so this anchor is a point in the world. The body's own anchor, 2 m
    // left of its centre at x 2, falls on the same point.
    hinge.setConnectedAnchor({0.0f, 0.0f});
    step(1, 0.02f);
    ASSERT_TRUE(hinge.isConnected());
    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        step(1, 0.02f);
        EXPECT_NEAR(glm::length(body.position()), 2.0f, 0.02f) << "step " << i;
        lowest = std::min(lowest, body.position().y);
    }
    EXPECT_LT(lowest, -1.9f) << "it swung down through the bottom";

    // The limits are in degrees and count from the angle the body has now, not from its first one.
    // The start angle is read at once for that reason, and jointAngle is compared with the turn
    // since then.
    hinge.setLimits(true, -30.0f, 0.0f);  // remade at the current angle
    const float start = body.rotation();
    runSeconds(2.0);
    // Box2D lets a limit give by its angular slop (2 degrees) under a swing.
    EXPECT_GE(body.rotation() - start, -33.0f);
    EXPECT_LE(body.rotation() - start, 3.0f);
    EXPECT_NEAR(hinge.jointAngle(), body.rotation() - start, 1e-3f);
}

TEST_F(PhysicsShapeTest, RopeLinkLosesItsJointWhenTheLinkAboveIsRemoved) {
    SceneObject& top = make("top");
    PhysicsBody& topBody = boxBody(top, {0.0f, 0.0f}, {0.2f, 1.0f}, BodyType::Static);
    SceneObject& link = make("link");
    boxBody(link, {0.0f, -1.0f}, {0.2f, 1.0f});
    auto& hinge = link.addComponent<HingeJoint>();
    hinge.setConnectedBody(&topBody);
    // The anchors meet at y -0.5: half a metre up from the link's centre at -1 and half a metre
    // down from the top's centre at 0. The joint thus starts without a pull.
    hinge.setAnchor({0.0f, 0.5f});
    hinge.setConnectedAnchor({0.0f, -0.5f});
    step(1, 0.02f);
    ASSERT_TRUE(hinge.isConnected());
    EXPECT_EQ(hinge.connectedBody(), &topBody);
    // The hinge holds a pointer to the body removed here. It must let go of it, and topBody is not
    // to be used after this point.
    scene().remove(top);
    step(2);
    EXPECT_FALSE(hinge.isConnected());
    EXPECT_EQ(hinge.connectedBody(), nullptr);
    runSeconds(0.5);
    // The link hung straight down with its centre at y -1 and would stay there if still pinned, so
    // a place below -1.5 shows that it fell.
    EXPECT_LT(link.transform().position().y, -1.5f) << "it falls free instead of hanging from the world";
}

}  // namespace
}  // namespace deeplight
