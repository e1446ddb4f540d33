#pragma once
// Vector, rotation and colour types of the engine layer (glm underneath).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/quaternion.hpp>

namespace deeplight {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

/// An RGBA colour with components in [0, 1].
struct Color {
    float r = 1.0f;  ///< red
    float g = 1.0f;  ///< green
    float b = 1.0f;  ///< blue
    float a = 1.0f;  ///< opacity
    bool operator==(const Color&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

/// A rotation from Euler angles in degrees, applied about z, then x, then y
/// (the order a designer expects: yaw turns a side-view sprite around).
Quat quatFromEulerDegrees(const Vec3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 eulerDegreesFromQuat(const Quat& q);

}  // namespace deeplight
