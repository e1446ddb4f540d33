#pragma once
// What a component learns when its collider touches another.
#include <string_view>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace deeplight {

class SceneObject;
class Collider;
class PhysicsBody;

struct Contact {
    SceneObject* other = nullptr;          ///< the other collider's object (valid during the call)
    ObjectRef otherRef;                    ///< the same, as a weak handle
    std::string_view otherName;            ///< its name
    std::string_view otherTag;             ///< its tag
    Collider* otherCollider = nullptr;     ///< nullptr when it is already being removed
    PhysicsBody* otherBody = nullptr;      ///< the other collider's body, if any
    Vec2 point{0, 0};                      ///< a contact point in world space (collisions)
    Vec2 normal{0, 0};                     ///< from this collider towards the other (collisions)
    Vec2 relativeVelocity{0, 0};           ///< other's velocity minus this one's, m/s
};

}  // namespace deeplight
