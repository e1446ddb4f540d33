#pragma once
// Conversions between the engine's types and Box2D's, shared by the physics
// sources (not for game code).
#include <cmath>
#include <cstdint>

#include <box2d/box2d.h>

#include "platform/FieldCodec.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight {

static_assert(sizeof(std::uintptr_t) >= 8, "fixture user data holds a whole handle");

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

/// Fixtures and joints carry their component's handle, never a pointer.
inline std::uintptr_t packHandle(HandleId h) { return (std::uintptr_t(h.index) << 32) | h.generation; }
inline HandleId unpackHandle(std::uintptr_t p) {
    return {static_cast<std::uint32_t>(p >> 32), static_cast<std::uint32_t>(p & 0xFFFFFFFFu)};
}

/// The collider a fixture belongs to, or nullptr once it is gone.
inline Collider* colliderOf(const b2Fixture* f) {
    // Box2D 2.4 has no const accessor for the user data.
    return static_cast<Collider*>(componentFromHandle(unpackHandle(const_cast<b2Fixture*>(f)->GetUserData().pointer)));
}
/// A fixture's layer (0-31) travels in its category bits; Box2D's own
/// 16-bit masks are not used.
inline int layerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }

/// An angle difference brought into (-pi, pi].
inline float wrapRadians(float a) {
    constexpr float kTwoPi = 2.0f * kPi;
    a = std::fmod(a + kPi, kTwoPi);
    if (a < 0.0f) a += kTwoPi;
    return a - kPi;
}

}  // namespace deeplight
