/*
 * Computes drag and lift on one edge of a submerged polygon. touchesHull sorts edges by their
 * ends, and edgeForce builds both forces from the edge's normal, its length and the velocity.
 */
#include "water/DragLift.h"

#include <cmath>

namespace deeplight {

namespace {
constexpr float kHalf = 0.5f;  // the ½ of ½ ρ v² in the dynamic pressure

float squaredDistance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

Vec2 DragLift::unit(Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > kNormaliseMin ? v / length : Vec2(0.0f, 0.0f);
}

bool DragLift::touchesHull(std::span<const Vec2> worldHull, Vec2 p1, Vec2 p2) {
    for (const Vec2& corner : worldHull) {
        // One matching end is enough, so an edge from a hull corner to a surface crossing counts.
        if (squaredDistance(corner, p1) <= kHullTouchSq || squaredDistance(corner, p2) <= kHullTouchSq) return true;
    }
    return false;
}

bool DragLift::edgeForce(Vec2 p1, Vec2 p2, Vec2 velocity, float density, EdgeForce& out) {
    // Outward normal of a clockwise polygon: the edge turned a quarter turn to the left.
    const Vec2 normal = unit(Vec2(-(p2.y - p1.y), p2.x - p1.x));
    const Vec2 edge = p2 - p1;
    const float length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
    const Vec2 along = unit(velocity);
    const float facing = normal.x * along.x + normal.y * along.y;
    // An edge too short to normalise also stops here, its normal being (0, 0).
    if (facing <= 0.0f) return false;
    const float speedSq = velocity.x * velocity.x + velocity.y * velocity.y;
    out.point = midpoint(p1, p2);
    out.drag = -along * (length * facing * speedSq * density * kHalf);
    const Vec2 tangent = unit(p1 - p2);
    // Edge (0, 0) to (1, 1) at velocity (0, 2) and density 1 gives drag (0, -2) and lift of about
    // (1.41, 0).
    const float lift = length * speedSq * density * kHalf * facing * (along.x * tangent.x + along.y * tangent.y);
    out.lift = Vec2(-along.y * lift, along.x * lift);
    return true;
}

}  // namespace deeplight
