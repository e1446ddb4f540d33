/*
 * Flattens a 3D transform in two steps: the x and y parts of its scaled, rotated local axes first,
 * then a position and a single angle with scale and mirroring dropped.
 */
#include "platform/physics/Pose2D.h"

#include "platform/Transform.h"

namespace deeplight {

namespace {
constexpr float kDegenerateAxisSq = 1e-12f;  // an axis squashed to nothing by a zero scale

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

Affine2D Affine2D::of(const Transform& transform) {
    const Vec3 p = transform.position();
    const Quat r = transform.rotation();
    const Vec3 s = transform.lossyScale();
    const Vec3 ex = r * Vec3(s.x, 0.0f, 0.0f);
    const Vec3 ey = r * Vec3(0.0f, s.y, 0.0f);
    Affine2D a;
    a.origin = {finiteOr(p.x, 0.0f), finiteOr(p.y, 0.0f)};
    a.ex = {finiteOr(ex.x, 1.0f), finiteOr(ex.y, 0.0f)};
    a.ey = {finiteOr(ey.x, 0.0f), finiteOr(ey.y, 1.0f)};
    return a;
}

Pose2D Pose2D::of(const Affine2D& a) {
    Pose2D pose;
    pose.position = a.origin;
    // A half turn about the vertical gives ex = (-1, 0), ey = (0, 1): ey yields angle 0, ex would
    // yield pi. With both axes squashed the angle stays 0.
    if (a.ey.x * a.ey.x + a.ey.y * a.ey.y > kDegenerateAxisSq) {
        pose.angleRad = std::atan2(-a.ey.x, a.ey.y);
    } else if (a.ex.x * a.ex.x + a.ex.y * a.ex.y > kDegenerateAxisSq) {
        pose.angleRad = std::atan2(a.ex.y, a.ex.x);
    }
    return pose;
}

}  // namespace deeplight
