#pragma once
// The answer of a ray cast.
#include "platform/Math.h"

namespace deeplight {

class Collider;
class SceneObject;

/// The closest collider a ray met, or hit = false.
struct RayHit {
    bool hit = false;               ///< whether anything was met
    Vec2 point{0.0f, 0.0f};         ///< where the ray met it, world units
    Vec2 normal{0.0f, 0.0f};        ///< the surface normal there, unit length
    float distance = 0.0f;          ///< from the ray's origin to `point`, world units
    Collider* collider = nullptr;   ///< what was met (valid until the end of the frame)
    SceneObject* object = nullptr;  ///< its object
    explicit operator bool() const { return hit; }
};

}  // namespace deeplight
