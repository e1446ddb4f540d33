#pragma once

#include "water/AxisBox.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace deeplight {

/// Stateless 2D operations on points, polygons, lines and boxes, in 32-bit floats.
///
/// A polygon is an ordered run of points, implicitly closed (the last point joins
/// the first), y pointing up. A point is *left of* the directed edge from → to when
/// (to − from) × (pt − from) > 0, strictly; a polygon is *clockwise* when its
/// interior lies to the right of every edge.
///
/// The buoyant bodies call the clipping, area and centroid operations every physics
/// step, so each operation that makes a polygon also comes in a form that writes into
/// a caller-owned vector (cleared first, capacity kept): once those buffers have grown
/// to the working size a step allocates nothing. Unless noted, an output vector must
/// not share storage with an input.
///
/// The results are meant to be bit-reproducible: each formula keeps the order of
/// operations documented next to it.
class Geometry {
public:
    /// Receiver of the toolkit's error lines (a null-terminated message, no newline).
    using LogHook = void (*)(const char* message);

    /// Where error lines go; writes to stderr until the game routes it to its debug log.
    /// Never null.
    static LogHook logError;

    /// The error line logged when a clip crossing cannot be computed.
    static constexpr const char* kClipErrorMessage = "Something went wrong with polygon clipping :(";

    Geometry() = delete;

    // --- Points and winding -------------------------------------------------------

    /// True when pt lies strictly left of the directed edge from → to:
    /// (to.x − from.x)·(pt.y − from.y) − (to.y − from.y)·(pt.x − from.x) > 0.
    static bool IsLeftOfEdge(glm::vec2 from, glm::vec2 to, glm::vec2 pt);

    /// True when |(pt2 − pt1) × (pt3 − pt1)| < eps (strict). eps bounds twice the
    /// triangle's area, not a distance.
    static bool IsColinear(glm::vec2 pt1, glm::vec2 pt2, glm::vec2 pt3, float eps);

    /// Orientation from the first three points only: false for fewer than 3 points,
    /// otherwise true unless poly[2] is left of poly[0] → poly[1] (so three collinear
    /// first points count as clockwise).
    static bool IsConvexCW(std::span<const glm::vec2> poly);

    /// Index of the point with the smallest x; the lowest index wins a tie; 0 when empty.
    static int GetLeftIndex(std::span<const glm::vec2> poly);

    // --- Polygon clean-up ---------------------------------------------------------

    /// Convex hull by gift wrapping: clockwise, starting at GetLeftIndex(poly), start
    /// point not repeated. Among collinear candidates the first met is kept. Copies of
    /// points are never taken twice, and the walk ends at the first point it would take
    /// again, so degenerate input (repeats, rounding on nearly collinear points) cannot
    /// loop forever. Empty input gives an empty hull.
    static std::vector<glm::vec2> ConvexHull(std::span<const glm::vec2> poly);
    /// ConvexHull into hull (cleared first).
    static void ConvexHull(std::span<const glm::vec2> poly, std::vector<glm::vec2>& hull);

    /// Removes neighbours closer than √epsilon: walking i, while the squared distance
    /// from point i to point (i + 1) mod count is < epsilon, the latter is removed. The
    /// wrap-around pair is included, and a lone point is compared with itself, so a
    /// polygon whose points all lie within the tolerance ends empty when epsilon > 0.
    static std::vector<glm::vec2> DissolveClose(std::span<const glm::vec2> poly, float epsilon);
    /// DissolveClose into out (cleared first). out may be the very vector poly views,
    /// for clean-up in place.
    static void DissolveClose(std::span<const glm::vec2> poly, float epsilon, std::vector<glm::vec2>& out);

    /// Removes middle points of collinear triples (IsColinear with eps), walking like
    /// DissolveClose. One or two points, or all points collinear, end empty when eps > 0.
    static std::vector<glm::vec2> DissolveColinear(std::span<const glm::vec2> poly, float eps);
    /// DissolveColinear into out (cleared first). out may be the very vector poly views.
    static void DissolveColinear(std::span<const glm::vec2> poly, float eps, std::vector<glm::vec2>& out);

    // --- Measures -----------------------------------------------------------------

    /// Absolute area by the shoelace sum, square units; 0 when empty.
    static float PolyArea(std::span<const glm::vec2> poly);

    /// Centroid of the polygon; area receives the signed area (positive counter-clockwise,
    /// negative clockwise). A polygon of zero area gives (0, 0).
    static glm::vec2 PolyCentroid(std::span<const glm::vec2> poly, float& area);

    // --- Clipping -----------------------------------------------------------------

    /// The part of poly inside the convex clipMask (Sutherland–Hodgman). The mask's
    /// orientation is read from its first three points; points on a clip line count as
    /// inside. An empty mask returns a copy of poly. A crossing that cannot be computed
    /// (an edge parallel to the clip line through rounding) logs kClipErrorMessage and
    /// is left out.
    static std::vector<glm::vec2> ClipPoly(std::span<const glm::vec2> clipMask, std::span<const glm::vec2> poly);
    /// ClipPoly into out, using scratch as the second working list; both are cleared and
    /// keep their capacity (their storage may be exchanged). Neither may share storage
    /// with clipMask or poly, nor with each other.
    static void ClipPoly(std::span<const glm::vec2> clipMask, std::span<const glm::vec2> poly,
                         std::vector<glm::vec2>& out, std::vector<glm::vec2>& scratch);

    // --- Boxes --------------------------------------------------------------------

    /// True when the boxes overlap in x and y, touching edges included; z is ignored.
    static bool Intersects2D(const AxisBox& b1, const AxisBox& b2);

    /// True when pt lies in the box's x–y rectangle, edges included.
    static bool Contains2D(const AxisBox& bounds, glm::vec2 pt);

    /// True when the segment a–b meets the box's x–y rectangle (an end inside, or a
    /// crossing of one of its edges).
    static bool LineAABB(const AxisBox& bounds, glm::vec2 a, glm::vec2 b);

    // --- Segments and lines -------------------------------------------------------

    /// Intersection of the segments o1 → o1 + d1 and o2 → o2 + d2, both ends included.
    /// point receives the crossing, or (0, 0) when there is none. Parallel segments,
    /// collinear overlapping ones too, do not intersect.
    static bool SSInt(glm::vec2 o1, glm::vec2 d1, glm::vec2 o2, glm::vec2 d2, glm::vec2& point);
    /// SSInt without the crossing point.
    static bool SSInt(glm::vec2 o1, glm::vec2 d1, glm::vec2 o2, glm::vec2 d2);

    /// Intersection of the lines through o1 along d1 and through o2 along d2; false when
    /// they are parallel. point receives the crossing, or (0, 0) when parallel.
    static bool LLInt(glm::vec2 o1, glm::vec2 d1, glm::vec2 o2, glm::vec2 d2, glm::vec2& point);
    /// LLInt without the crossing point.
    static bool LLInt(glm::vec2 o1, glm::vec2 d1, glm::vec2 o2, glm::vec2 d2);

    /// The point (v.x, v.y) of a 3D vector.
    static glm::vec2 V2(const glm::vec3& v) { return glm::vec2(v.x, v.y); }
};

}  // namespace deeplight
