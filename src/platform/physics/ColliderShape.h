#pragma once
// One convex piece of a collider's outline, in its object's local space.
#include <array>
#include <cstdint>

#include "platform/Math.h"

namespace deeplight {

/// Box2D takes convex polygons of at most this many corners; larger or
/// concave outlines are split into pieces.
constexpr int kMaxPieceCorners = 8;

/// A circle or a convex polygon. Colliders describe themselves as a list of
/// these; the physics world turns each into one Box2D fixture.
struct ColliderShape {
    enum class Kind : std::uint8_t { Circle, Polygon };

    Kind kind = Kind::Polygon;
    int count = 0;                                  ///< polygon corners used, 3 to kMaxPieceCorners
    std::array<Vec2, kMaxPieceCorners> points{};    ///< polygon corners, counter-clockwise, local units
    Vec2 center{0.0f, 0.0f};                        ///< circle centre, local units
    float radius = 0.0f;                            ///< circle radius, local units

    static ColliderShape circle(Vec2 center, float radius) {
        ColliderShape s;
        s.kind = Kind::Circle;
        s.center = center;
        s.radius = radius;
        return s;
    }
    /// An axis-aligned box (in local space) of full size `size` around `center`.
    static ColliderShape box(Vec2 center, Vec2 size) {
        ColliderShape s;
        const Vec2 h = size * 0.5f;
        s.count = 4;
        s.points[0] = center + Vec2{-h.x, -h.y};
        s.points[1] = center + Vec2{h.x, -h.y};
        s.points[2] = center + Vec2{h.x, h.y};
        s.points[3] = center + Vec2{-h.x, h.y};
        return s;
    }
};

}  // namespace deeplight
