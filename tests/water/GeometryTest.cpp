/*
 * Checks the plane geometry used for hulls, clipping, areas and centroids, first on small tables
 * of hand-worked cases and then on random or awkward input. The random tests compare results with
 * a slower independent method, a formula or a property that must hold, and several chain a hull
 * into a clip and the clip into an area or centroid. Polygons are compared point by point, so
 * starting corner and winding matter as much as shape. Generators have fixed seeds, so a failing
 * round repeats on the same standard library. The logging fixture replaces a shared hook and must
 * put it back.
 */
#include "water/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace glm {
// Readable failure messages for points and polygons.
void PrintTo(const vec2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace glm

namespace deeplight {
namespace {

using Poly = std::vector<glm::vec2>;

// Written in the order ConvexHull returns, from the leftmost point with the lowest index and then
// clockwise, so the last test can compare a hull with it directly.
const Poly kUnitSquareCW{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
const Poly kUnitSquareCCW{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

Poly reversed(Poly p)
{
    // Reversing flips the winding but also moves the start: kUnitSquareCW reversed begins at (1,
    // 0), so it is not equal to kUnitSquareCCW element by element.
    std::reverse(p.begin(), p.end());
    return p;
}

Poly translated(Poly p, glm::vec2 by)
{
    for (glm::vec2& v : p) {
        v += by;
    }
    return p;
}

/// Captures the toolkit's error lines for the lifetime of the fixture.
class GeometryLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The captured lines are static and outlive each fixture object, so messages from an
        // earlier test must be cleared first.
        lines().clear();
        previous_ = Geometry::logError;
        // The lambda captures nothing, so it reaches the list through the static function rather
        // than through this fixture object.
        Geometry::logError = [](const char* message) { lines().emplace_back(message); };
    }
    // The hook is shared by the whole program; without this, later tests would go on writing into
    // the captured list.
    void TearDown() override { Geometry::logError = previous_; }

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }

private:
    Geometry::LogHook previous_ = nullptr;
};

TEST(GeometryTest, EdgeCasesGiveTheirExactResults)
{
    // SSInt and LLInt take each segment as a start point and an offset, not as two end points: {1,
    // 0}, {0, 1} runs from (1, 0) to (1, 1). The outputs start at (-1, -1), a value no case
    // expects, so the table further down also proves that a failed call overwrites its output with
    // (0, 0).
    glm::vec2 touch{-1, -1};
    const bool touchHit = Geometry::SSInt({0, 0}, {1, 0}, {1, 0}, {0, 1}, touch);
    glm::vec2 overlap{-1, -1};
    const bool overlapHit = Geometry::SSInt({0, 0}, {2, 0}, {1, 0}, {2, 0}, overlap);
    glm::vec2 apart{-1, -1};
    const bool apartHit = Geometry::SSInt({0, 0}, {1, 0}, {2, -1}, {0, 2}, apart);
    // Same input as the segment case above. The second line is x = 2 and meets y = 0 at (2, 0),
    // beyond the first segment's end at x = 1, so only the line version reports a hit.
    glm::vec2 lineCross{-1, -1};
    const bool linesMeet = Geometry::LLInt({0, 0}, {1, 0}, {2, -1}, {0, 2}, lineCross);
    glm::vec2 parallel{-1, -1};
    const bool parallelMeet = Geometry::LLInt({0, 0}, {1, 1}, {0, 1}, {2, 2}, parallel);
    // An AxisBox is given by its centre and full size, so this one spans -1 to 1 in x and y. A box
    // centred at x = 2 with width 2 starts at x = 1 and just touches it.
    const AxisBox box{{0, 0, 0}, {2, 2, 0}};

    struct BoolCase {
        const char* what;
        bool got;
        bool want;
    };
    const BoolCase bools[] = {
        {"point on the edge's line is not left", Geometry::IsLeftOfEdge({0, 0}, {1, 1}, {2, 2}), false},
        {"point left of an edge", Geometry::IsLeftOfEdge({0, 0}, {1, 0}, {0.5f, 0.1f}), true},
        {"point right of an edge", Geometry::IsLeftOfEdge({0, 0}, {1, 0}, {0.5f, -0.1f}), false},
        {"collinear test is strict: twice the area equal to eps",
         Geometry::IsColinear({0, 0}, {1, 0}, {0, 0.5f}, 0.5f), false},
        {"collinear test within eps", Geometry::IsColinear({0, 0}, {1, 0}, {0, 0.5f}, 0.51f), true},
        {"counter-clockwise triangle", Geometry::IsConvexCW(Poly{{0, 0}, {1, 0}, {0, 1}}), false},
        {"clockwise triangle", Geometry::IsConvexCW(Poly{{0, 0}, {0, 1}, {1, 0}}), true},
        {"three collinear first points count as clockwise", Geometry::IsConvexCW(Poly{{0, 0}, {1, 0}, {2, 0}}),
         true},
        {"two points are not a clockwise polygon", Geometry::IsConvexCW(Poly{{0, 0}, {0, 1}}), false},
        {"segments touching at an end point", touchHit, true},
        {"second segment ending on the first",
         Geometry::SSInt({0, 0}, {1, 0}, {0.5f, -1}, {0, 1}), true},
        {"first segment ending on the second",
         Geometry::SSInt({0.5f, -1}, {0, 1}, {0, 0}, {1, 0}), true},
        {"collinear overlapping segments", overlapHit, false},
        {"segment lines cross outside the first segment", apartHit, false},
        {"lines cross beyond both segments", linesMeet, true},
        {"parallel lines", parallelMeet, false},
        {"boxes touching at the right side intersect",
         Geometry::Intersects2D(box, AxisBox{{2, 0.5f, 0}, {2, 1, 0}}), true},
        {"boxes touching at the left side intersect",
         Geometry::Intersects2D(box, AxisBox{{-2, 0.5f, 0}, {2, 1, 0}}), true},
        {"boxes touching at the top intersect",
         Geometry::Intersects2D(box, AxisBox{{0.5f, 1.5f, 0}, {1, 1, 0}}), true},
        {"boxes touching at the bottom intersect",
         Geometry::Intersects2D(box, AxisBox{{0.5f, -1.5f, 0}, {1, 1, 0}}), true},
        {"boxes far apart in z but overlapping in x-y intersect",
         Geometry::Intersects2D(AxisBox{{0, 0, -5}, {2, 2, 1}}, AxisBox{{0.5f, 0.5f, 5}, {1, 1, 1}}), true},
        {"boxes apart in y", Geometry::Intersects2D(box, AxisBox{{0, 2.5f, 0}, {2, 0.9f, 0}}), false},
        {"corner of the box is contained", Geometry::Contains2D(box, {1, -1}), true},
        {"point just outside the box", Geometry::Contains2D(box, {1.0001f, 0}), false},
        {"segment with an end inside the box", Geometry::LineAABB(box, {0, 0}, {5, 5}), true},
        {"segment through the box, both ends outside", Geometry::LineAABB(box, {-3, 0.5f}, {3, 0.5f}), true},
        {"segment passing the box", Geometry::LineAABB(box, {-3, 1.5f}, {3, 1.1f}), false},
    };
    for (const BoolCase& c : bools) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }

    // PolyCentroid returns the centroid and writes the signed area through its second argument, so
    // these calls must finish before the tables below read both.
    float cwArea = 0;
    const glm::vec2 cwCentroid = Geometry::PolyCentroid(kUnitSquareCW, cwArea);
    float ccwArea = 0;
    const glm::vec2 ccwCentroid = Geometry::PolyCentroid(kUnitSquareCCW, ccwArea);
    // Starts at a nonzero value so that the expected 0 shows the area is written even when the
    // polygon is flat.
    float flatArea = 5;
    const glm::vec2 flatCentroid = Geometry::PolyCentroid(Poly{{1, 1}, {2, 2}, {3, 3}}, flatArea);
    struct ValueCase {
        const char* what;
        float got;
        float want;
    };
    // Indices are cast to float to share one table with the areas. All expected values are small
    // whole numbers, which float holds exactly, so the loop compares without a tolerance.
    const ValueCase values[] = {
        {"leftmost point, lowest index on a tie",
         static_cast<float>(Geometry::GetLeftIndex(Poly{{1, 0}, {0, 5}, {0, -5}})), 1},
        {"leftmost index of an empty polygon", static_cast<float>(Geometry::GetLeftIndex(Poly{})), 0},
        {"area of the clockwise unit square", Geometry::PolyArea(kUnitSquareCW), 1},
        {"area of the counter-clockwise unit square", Geometry::PolyArea(kUnitSquareCCW), 1},
        {"area of an empty polygon", Geometry::PolyArea(Poly{}), 0},
        {"signed area of the clockwise unit square", cwArea, -1},
        {"signed area of the counter-clockwise unit square", ccwArea, 1},
        {"signed area of a flat polygon", flatArea, 0},
    };
    for (const ValueCase& c : values) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }

    struct PolyCase {
        const char* what;
        Poly got;
        Poly want;
    };
    // Surrounds the unit square with a margin of 1 on each side, so clipping with it must change
    // nothing. Moved by 10 in x it spans 9 to 12 and misses the square.
    const Poly cwMask{{-1, -1}, {-1, 2}, {2, 2}, {2, -1}};
    // The corners are out of order and the centre is among them, so the hull has to sort out the
    // outline as well as drop the inner point.
    const Poly square{{0, 0}, {1, 1}, {0, 1}, {1, 0}, {0.5f, 0.5f}};
    // In the DissolveClose rows, points 0.001 apart count as close under 0.0001, which fits a
    // squared distance of 0.000001 rather than the plain distance. The rows also fit a rule that
    // drops a point when it is close to its predecessor in the input, with the last point
    // preceding the first. That is why the wrap-around pair loses the first point, a single point
    // removes itself, and a tight cluster vanishes completely instead of leaving one point.
    const PolyCase polys[] = {
        {"hull of a square with an inner point", Geometry::ConvexHull(square), Poly{{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"hull of one point", Geometry::ConvexHull(Poly{{3, 4}}), Poly{{3, 4}}},
        {"hull of nothing", Geometry::ConvexHull(Poly{}), Poly{}},
        {"close neighbours: the second point goes",
         Geometry::DissolveClose(Poly{{0, 0}, {0.001f, 0}, {1, 0}, {1, 1}}, 0.0001f), Poly{{0, 0}, {1, 0}, {1, 1}}},
        {"close wrap-around pair: the first point goes",
         Geometry::DissolveClose(Poly{{0, 0}, {1, 0}, {1, 1}, {0.001f, 0.001f}}, 0.0001f),
         Poly{{1, 0}, {1, 1}, {0.001f, 0.001f}}},
        {"one point is close to itself", Geometry::DissolveClose(Poly{{2, 2}}, 0.0001f), Poly{}},
        {"all points within the tolerance",
         Geometry::DissolveClose(Poly{{0, 0}, {0.001f, 0}, {0.001f, 0.001f}}, 0.0001f), Poly{}},
        {"a collinear middle point goes",
         Geometry::DissolveColinear(Poly{{0, 0}, {1, 0}, {2, 0}, {2, 2}}, 0.001f), Poly{{0, 0}, {2, 0}, {2, 2}}},
        {"two points are always collinear", Geometry::DissolveColinear(Poly{{0, 0}, {1, 1}}, 0.001f), Poly{}},
        {"all points on one line", Geometry::DissolveColinear(Poly{{0, 0}, {1, 1}, {3, 3}, {2, 2}}, 0.001f), Poly{}},
        {"square inside a clockwise mask keeps its points and order", Geometry::ClipPoly(cwMask, kUnitSquareCCW),
         kUnitSquareCCW},
        {"square inside a counter-clockwise mask", Geometry::ClipPoly(reversed(cwMask), kUnitSquareCCW),
         kUnitSquareCCW},
        {"mask that misses the square", Geometry::ClipPoly(translated(cwMask, {10, 0}), kUnitSquareCCW), Poly{}},
        {"empty mask returns the polygon", Geometry::ClipPoly(Poly{}, kUnitSquareCW), kUnitSquareCW},
        {"empty polygon", Geometry::ClipPoly(cwMask, Poly{}), Poly{}},
        {"centroid of the clockwise unit square", Poly{cwCentroid}, Poly{{0.5f, 0.5f}}},
        {"centroid of the counter-clockwise unit square", Poly{ccwCentroid}, Poly{{0.5f, 0.5f}}},
        {"centroid of a flat polygon", Poly{flatCentroid}, Poly{{0, 0}}},
        {"crossing of segments touching at an end", Poly{touch}, Poly{{1, 0}}},
        {"no crossing of collinear segments", Poly{overlap}, Poly{{0, 0}}},
        {"no crossing outside a segment", Poly{apart}, Poly{{0, 0}}},
        {"crossing of lines beyond their segments", Poly{lineCross}, Poly{{2, 0}}},
        {"no crossing of parallel lines", Poly{parallel}, Poly{{0, 0}}},
        {"3D vector to point", Poly{Geometry::V2(glm::vec3(1.5f, -2, 7))}, Poly{{1.5f, -2}}},
    };
    for (const PolyCase& c : polys) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
}

double cross(glm::vec2 o, glm::vec2 a, glm::vec2 b)
{
    // The casts make the subtractions run in double, before any float rounding can occur. The
    // result is positive when b lies left of o → a: for (0, 0), (1, 0), (0, 1) it is 1.
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

/// Clockwise hull by brute force in double precision, for points in general position:
/// i → j is a hull edge when every other point lies strictly right of it.
Poly bruteForceHullCW(const Poly& pts)
{
    // Maps each hull corner to the one after it in clockwise order; points inside the hull get no
    // entry.
    std::map<std::size_t, std::size_t> next;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        for (std::size_t j = 0; j < pts.size(); ++j) {
            bool allRight = i != j;
            for (std::size_t k = 0; k < pts.size() && allRight; ++k) {
                // The strict comparison is why general position is required. A third point on the
                // line, or a copy of an end point, gives 0 and rejects the edge, leaving a gap in
                // the map.
                allRight = k == i || k == j || cross(pts[i], pts[j], pts[k]) < 0;
            }
            if (allRight) {
                next[i] = j;
            }
        }
    }
    // Starting at the same point as ConvexHull lets the caller compare the two lists directly,
    // without rotating one of them.
    const std::size_t start = static_cast<std::size_t>(Geometry::GetLeftIndex(pts));
    Poly hull{pts[start]};
    // A gap in the map makes at() throw instead of inserting index 0 as operator[] would, and the
    // size limit ends the walk if the links never lead back to the start.
    for (std::size_t at = next.at(start); at != start && hull.size() <= pts.size(); at = next.at(at)) {
        hull.push_back(pts[at]);
    }
    return hull;
}

TEST(GeometryTest, HullOfRandomPointsMatchesBruteForce)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> coord(-10.0f, 10.0f);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 3 to 42 points, so each size occurs five times in 200 rounds.
        Poly pts(3 + round % 40);
        for (glm::vec2& p : pts) {
            p = {coord(rng), coord(rng)};
        }
        EXPECT_EQ(Geometry::ConvexHull(pts), bruteForceHullCW(pts)) << "round " << round;
    }
}

TEST(GeometryTest, HullOfGridPointsWithRepeatsIsConvexAndCoversAll)
{
    // Integer coordinates give exact collinear points and duplicates, where the walk
    // may keep or drop points on a hull edge but must stay a clockwise cover.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-3, 3);
    for (int round = 0; round < 200; ++round) {
        // Up to 26 points on a grid of 49 positions make repeats and collinear runs common.
        Poly pts(2 + round % 25);
        for (glm::vec2& p : pts) {
            p = {static_cast<float>(coord(rng)), static_cast<float>(coord(rng))};
        }
        const Poly hull = Geometry::ConvexHull(pts);
        ASSERT_FALSE(hull.empty());
        ASSERT_LE(hull.size(), pts.size());
        // The start is fixed even with ties: the leftmost point, and among equals the one with the
        // lowest index.
        EXPECT_EQ(hull[0], pts[Geometry::GetLeftIndex(pts)]);
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const glm::vec2 from = hull[i];
            const glm::vec2 to = hull[(i + 1) % hull.size()];
            for (const glm::vec2& p : pts) {
                // Coordinate differences are at most 6, so the products are small whole numbers
                // and the side test has no rounding. With a two-corner hull the edge is checked in
                // both directions, which forces all points onto its line.
                EXPECT_FALSE(Geometry::IsLeftOfEdge(from, to, p)) << "round " << round << " edge " << i;
            }
        }
    }
}

TEST(GeometryTest, HullKeepsPointsBehindCollinearCandidateAndSkipsCopies)
{
    struct Case {
        const char* what;
        Poly pts;
        Poly want;
    };
    // Expected hulls start at the leftmost point and run clockwise. In the first case that is (-2,
    // 0), and (1, -2) stays although it lies between (2, -1) and (0, -3) on one line. In the
    // second, ten points hold seven distinct ones; (0, -1) is inside, which leaves six corners.
    const Case cases[] = {
        // From (1, −2) the first candidate (2, −1) is the previous corner and (0, −3) lies
        // on that line behind it; a single scan passed it over and left it outside.
        {"collinear point behind the walk",
         {{2, -1}, {1, -2}, {0, -3}, {-2, 0}, {0, 1}, {-1, 3}, {0, -1}, {-1, -2}},
         {{-2, 0}, {-1, 3}, {2, -1}, {1, -2}, {0, -3}, {-1, -2}}},
        // A copy of the current corner used to become the candidate and trap the walk.
        {"repeated corners",
         {{-1, 1}, {-1, 1}, {3, 3}, {3, 3}, {0, -1}, {-1, -3}, {3, -2}, {-3, -1}, {-3, -1}, {0, -3}},
         {{-3, -1}, {-1, 1}, {3, 3}, {3, -2}, {0, -3}, {-1, -3}}},
        {"copy of the start", {{0, 0}, {1, 0}, {0, 0}, {0, 1}}, {{0, 0}, {0, 1}, {1, 0}}},
        {"all points the same", {{1, 1}, {1, 1}, {1, 1}}, {{1, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Geometry::ConvexHull(c.pts), c.want) << c.what;
    }
}

// The coordinates are hexadecimal literals because the case depends on their exact bits; rounding
// them to short decimals could change the side tests and lose the loop.
TEST(GeometryTest, HullWalkEndsOnNearlyCollinearPoints)
{
    // Rounding on these nearly collinear points sends a plain gift-wrapping walk round a
    // loop that never returns to its start; it must end, without repeating a corner.
    const Poly cases[] = {
        {{0x1.1f120ap+3f, 0x1.dc1p-2f},
         {0x1.2a3cbcp+3f, 0x1.5e4c7cp-1f},
         {0x1.1892bp+3f, 0x1.596a5cp-2f},
         {0x1.264164p+3f, 0x1.364448p-1f},
         {0x1.395b58p+3f, 0x1.f64e56p-1f}},
        {{0x1.c9d986p+2f, 0x1.fa3908p+2f},
         {0x1.d60536p+2f, 0x1.094c06p+3f},
         {0x1.c4e7e4p+2f, 0x1.f052a4p+2f},
         {0x1.00afap+3f, 0x1.34b3b4p+3f},
         {0x1.f2308ap+2f, 0x1.258036p+3f},
         {0x1.f2308ap+2f, 0x1.258036p+3f}},
    };
    for (const Poly& pts : cases) {
        const Poly hull = Geometry::ConvexHull(pts);
        ASSERT_FALSE(hull.empty());
        EXPECT_EQ(hull.front(), pts[Geometry::GetLeftIndex(pts)]);
        for (std::size_t i = 0; i < hull.size(); ++i) {
            // Compares by value, so the two identical points ending the second case may also give
            // only one corner.
            EXPECT_EQ(std::count(hull.begin(), hull.end(), hull[i]), 1) << "corner " << i << " repeats";
        }
    }
}

/// Clockwise triangle covering the half-plane x + y ≤ s around the unit square.
Poly halfPlaneMask(float s)
{
    // The slanted side joins (-50, s + 50) and (s + 50, -50), whose coordinates both add up to s.
    // The other two sides lie 50 away from the square, so only the slanted one can cut it.
    return Poly{{-50, -50}, {-50, s + 50}, {s + 50, -50}};
}

TEST(GeometryTest, SquareCutByHalfPlaneHasTheAnalyticArea)
{
    for (float s : {-0.5f, 0.0f, 0.25f, 0.5f, 1.0f, 1.3f, 1.75f, 2.0f, 3.0f}) {
        const float clamped = std::clamp(s, 0.0f, 2.0f);
        // Up to s = 1 the cut is a corner triangle with legs s; beyond that it is the square
        // without the opposite triangle with legs 2 - s. For s = 0.5 the area is 0.125 and for s =
        // 1.75 it is 1 - 0.25² / 2 = 0.96875. Clamping gives 0 for a mask that misses the square
        // and 1 for one that covers it.
        const float want = clamped <= 1 ? clamped * clamped / 2 : 1 - (2 - clamped) * (2 - clamped) / 2;
        // Both windings of mask and square are combined, since neither may change the area.
        for (const Poly& mask : {halfPlaneMask(s), reversed(halfPlaneMask(s))}) {
            for (const Poly& square : {kUnitSquareCW, kUnitSquareCCW}) {
                const Poly cut = Geometry::ClipPoly(mask, square);
                EXPECT_NEAR(Geometry::PolyArea(cut), want, 1e-5f) << "s = " << s;
                // Only in this range is the cut a triangle, whose centroid is the mean of its
                // corners: (0 + s + 0) / 3 on each axis. At s = 0 there is no area, and above 1
                // the shape has more corners.
                if (s > 0 && s <= 1) {
                    // The corner triangle (0, 0), (s, 0), (0, s).
                    float area = 0;
                    const glm::vec2 c = Geometry::PolyCentroid(cut, area);
                    EXPECT_NEAR(c.x, s / 3, 1e-5f) << "s = " << s;
                    EXPECT_NEAR(c.y, s / 3, 1e-5f) << "s = " << s;
                }
            }
        }
    }
}

TEST(GeometryTest, ConcavePolygonClippedByBox)
{
    // An L of area 3 (two 2×1 bars); the box [0.5, 1.5]² misses its notch corner of 0.25.
    const Poly ell{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    // The convex box is the mask and the concave L is the polygon being cut; the arguments are not
    // interchangeable here.
    const Poly box{{0.5f, 0.5f}, {0.5f, 1.5f}, {1.5f, 1.5f}, {1.5f, 0.5f}};
    EXPECT_NEAR(Geometry::PolyArea(Geometry::ClipPoly(box, ell)), 0.75f, 1e-6f);
    EXPECT_NEAR(Geometry::PolyArea(Geometry::ClipPoly(box, reversed(ell))), 0.75f, 1e-6f);
}

TEST(GeometryTest, BodyHullClipsClockwiseWaterToNegativeArea)
{
    // Water polygons run up the left side, along the surface, down the right side.
    const Poly water{{-5, -5}, {-5, 0}, {-2, 0}, {2, 0}, {5, 0}, {5, -5}};
    // The body spans -1 to 1 in x and reaches 0.5 below the surface, so the part under water is 2
    // × 0.5 with its centre at y = -0.25.
    const Poly body = Geometry::ConvexHull(Poly{{-1, -0.5f}, {1, -0.5f}, {1, 1.5f}, {-1, 1.5f}});
    // The hull is the mask and the water is what gets cut, so the result keeps the water's
    // clockwise order and its signed area is negative.
    const Poly submerged = Geometry::ClipPoly(body, water);
    float area = 0;
    const glm::vec2 c = Geometry::PolyCentroid(submerged, area);
    EXPECT_NEAR(area, -1.0f, 1e-6f);
    EXPECT_NEAR(c.x, 0.0f, 1e-6f);
    EXPECT_NEAR(c.y, -0.25f, 1e-6f);
}

TEST(GeometryTest, ClippingConvexPolygonsIsSymmetricInArea)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> coord(-2.0f, 2.0f);
    // The generator is captured by reference so that each call continues the sequence; a copy
    // would draw the same points each time. The shift moves the second hull by 1 in x, giving
    // pairs that overlap only partly.
    auto randomHull = [&](float shift) {
        Poly pts(8);
        for (glm::vec2& p : pts) {
            p = {coord(rng) + shift, coord(rng)};
        }
        return Geometry::ConvexHull(pts);
    };
    for (int round = 0; round < 100; ++round) {
        const Poly a = randomHull(0.0f);
        const Poly b = randomHull(1.0f);
        const float ab = Geometry::PolyArea(Geometry::ClipPoly(a, b));
        const float ba = Geometry::PolyArea(Geometry::ClipPoly(b, a));
        // Swapping the roles cuts along different edges in a different order, so the areas agree
        // only up to rounding.
        EXPECT_NEAR(ab, ba, 1e-4f) << "round " << round;
        // An intersection can never be larger than either of its polygons.
        EXPECT_LE(ab, std::min(Geometry::PolyArea(a), Geometry::PolyArea(b)) + 1e-4f) << "round " << round;
    }
}

TEST_F(GeometryLogTest, CrossingParallelThroughRoundingIsLoggedAndSkipped)
{
    // p and q fall on opposite sides of the clip line by rounding, yet p → q is exactly
    // parallel to it, so the crossing cannot be computed.
    const glm::vec2 from{-0x1.21857p+0f, -0x1.7a4d16p+2f};
    const glm::vec2 to{-0x1.5a2424p+2f, 0x1.e3fd88p+2f};
    const glm::vec2 p{-0x1.3f8308p+0f, -0x1.62af5ep+2f};
    const glm::vec2 q{-0x1.ddd9dcp+1f, 0x1.2490b8p+1f};
    // Guards the setup: if both points fell on the same side, no crossing would be attempted and
    // the rest would test nothing.
    ASSERT_NE(Geometry::IsLeftOfEdge(from, to, p), Geometry::IsLeftOfEdge(from, to, q));

    // The mask is just two points, so its edges lie on the one line that p and q straddle.
    const Poly out = Geometry::ClipPoly(Poly{to, from}, Poly{p, q});

    ASSERT_FALSE(lines().empty());
    // The number of messages is left open, since the same line can be met in both directions; only
    // the text is fixed.
    for (const std::string& line : lines()) {
        EXPECT_EQ(line, "Something went wrong with polygon clipping :(");
    }
    for (const glm::vec2& v : out) {
        EXPECT_TRUE(v == p || v == q) << "only input points survive, no made-up crossing";
    }
}

TEST(GeometryTest, BufferFormsMatchAndReuseTheirStorage)
{
    const Poly water{{-5, -5}, {-5, 0}, {-1, 0.2f}, {0, -0.1f}, {1, 0.3f}, {5, 0}, {5, -5}};
    const Poly body = Geometry::ConvexHull(Poly{{-1.2f, -1}, {1.3f, -0.8f}, {0.9f, 1.1f}, {-1, 0.9f}});
    Poly out;
    Poly scratch;
    // This form writes into buffers owned by the caller and must give exactly the points of the
    // returning form.
    Geometry::ClipPoly(body, water, out, scratch);
    EXPECT_EQ(out, Geometry::ClipPoly(body, water));

    // The passes swap the two buffers, so only the pair of storages must stay the same.
    const auto storage = [&] {
        const glm::vec2* a = out.data();
        const glm::vec2* b = scratch.data();
        // Ordering the two addresses makes the pair independent of which buffer ended up as the
        // output.
        return std::pair{std::min(a, b), std::max(a, b)};
    };
    // Taken after the first call, which is allowed to allocate while the empty buffers grow.
    const auto warm = storage();
    for (int step = 0; step < 3; ++step) {
        Geometry::ClipPoly(body, water, out, scratch);
        EXPECT_EQ(storage(), warm) << "a steady step must not reallocate";
    }

    // Holds a close pair and two collinear middle points. With eps 0.001, (0.001, 0) and (1, 0)
    // go, but (0, 0) stays: with its neighbours (2, 2) and (0.001, 0), twice the triangle's area
    // is 0.002.
    Poly dirty{{0, 0}, {0.001f, 0}, {1, 0}, {2, 0}, {2, 2}};
    Poly cleaned;
    Geometry::DissolveClose(dirty, 0.0001f, cleaned);
    EXPECT_EQ(cleaned, Geometry::DissolveClose(dirty, 0.0001f));
    // Input and output are the same vector, so the function must not clear its output before it
    // has read the points.
    Geometry::DissolveColinear(dirty, 0.001f, dirty);
    EXPECT_EQ(dirty, (Poly{{0, 0}, {2, 0}, {2, 2}})) << "in place";
    // The leftover point shows that the output is replaced, not appended to.
    Poly hull{{9, 9}};
    Geometry::ConvexHull(kUnitSquareCCW, hull);
    EXPECT_EQ(hull, kUnitSquareCW);
}

}  // namespace
}  // namespace deeplight
