/*
 * Converts between Euler degrees and quaternions. Both directions rely on the same y * x * z
 * product, so a change of order in one must be made in the other.
 */
#include "platform/Math.h"

#include <cmath>

namespace deeplight {

namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle such as -0.0001 becomes 359.9999 above; it reads as 0 here.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

Quat quatFromEulerDegrees(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerDegreesFromQuat(const Quat& q) {
    // Inverse of qy * qx * qz (y-x-z intrinsic order).
    const float sinX = glm::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    // asin gives only -90 to 90, so an x of 100 comes back as 80 with y and z turned by 180.
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Near x = 90 or -90, y and z turn about the same axis, so z stays 0 and y carries the
        // whole turn.
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

}  // namespace deeplight
