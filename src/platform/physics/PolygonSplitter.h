#pragma once
// Splits a collider outline into the convex pieces Box2D accepts.
#include <vector>

#include "platform/Math.h"
#include "platform/physics/ColliderShape.h"

namespace deeplight {

/// Outlines of more than kMaxPieceCorners corners, or concave ones, become
/// several convex pieces: ear clipping into triangles, then neighbouring
/// pieces merged while the union stays convex and small enough
/// (Hertel-Mehlhorn), which keeps the piece count near the minimum.
class PolygonSplitter {
public:
    /// Appends the pieces of a simple outline (either winding; the last
    /// corner joins the first) to `out`. Repeated and collinear corners are
    /// dropped first. Returns false, appending nothing, when fewer than three
    /// corners or no area remain.
    static bool split(const std::vector<Vec2>& outline, std::vector<ColliderShape>& out);

    /// Whether a counter-clockwise outline turns left (or goes straight) at every corner.
    static bool isConvex(const std::vector<Vec2>& ccwOutline);
    /// Twice the signed area: positive for a counter-clockwise outline.
    static float signedArea2(const std::vector<Vec2>& outline);
};

}  // namespace deeplight
