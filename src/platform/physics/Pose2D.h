#pragma once
// The plane part of a scene object's pose, as the 2D physics sees it.
#include <cmath>

#include "platform/Math.h"

namespace deeplight {

class Transform;

/// An object's world transform flattened onto the x-y plane: where its origin
/// lies and where its local x and y axes point, scale and mirroring included.
/// A half turn about the vertical axis (a side-view object facing left) gives
/// ex = (-1, 0): a mirror, not an upside-down rotation.
struct Affine2D {
    Vec2 origin{0.0f, 0.0f};  ///< world x, y of the local origin
    Vec2 ex{1.0f, 0.0f};      ///< world x, y of the local x axis (scaled)
    Vec2 ey{0.0f, 1.0f};      ///< world x, y of the local y axis (scaled)

    /// Local point to world.
    Vec2 apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    /// Local direction to world (no translation).
    Vec2 applyLinear(Vec2 v) const { return ex * v.x + ey * v.y; }
    /// Negative when the object is mirrored.
    float determinant() const { return ex.x * ey.y - ex.y * ey.x; }

    static Affine2D of(const Transform& transform);
};

/// A rigid pose in the plane: what a Box2D body holds. Angles in radians
/// here (Box2D's unit); the public API speaks degrees.
struct Pose2D {
    Vec2 position{0.0f, 0.0f};  ///< world x, y, metres
    float angleRad = 0.0f;      ///< counter-clockwise, radians

    Vec2 toWorld(Vec2 local) const {
        const float c = std::cos(angleRad), s = std::sin(angleRad);
        return position + Vec2{c * local.x - s * local.y, s * local.x + c * local.y};
    }
    Vec2 toLocal(Vec2 world) const {
        const float c = std::cos(angleRad), s = std::sin(angleRad);
        const Vec2 d = world - position;
        return {c * d.x + s * d.y, -s * d.x + c * d.y};
    }

    /// The rigid part of a flattened transform. The angle follows the local
    /// up axis, so a mirrored object keeps its head up.
    static Pose2D of(const Affine2D& a);
};

}  // namespace deeplight
