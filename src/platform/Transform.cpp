/*
 * Keeps a pose relative to the parent and works out world values by climbing the parent chain on
 * each call, so nothing world-space is stored. World setters convert their argument into the
 * parent's space and end in the local setters. Those store the value and take a fresh stamp
 * through changed().
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace deeplight {

namespace {
// Starts at 1 so that a pose that was never changed, with stamp 0, reads as older than any change.
std::uint64_t gNextStamp = 1;

const Transform* parentTransform(const SceneObject& o) {
    return o.parent() ? &o.parent()->transform() : nullptr;
}
}  // namespace

void Transform::changed() { stamp_ = gNextStamp++; }

// With an own stamp of 5 and a parent's of 9 the result is 9, so moving a parent shows in its
// children without visiting them.
std::uint64_t Transform::changeStamp() const {
    std::uint64_t newest = stamp_;
    for (const SceneObject* p = owner_.parent(); p; p = p->parent()) {
        newest = std::max(newest, p->transform().stamp_);
    }
    return newest;
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    changed();
}

void Transform::setLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    changed();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    changed();
}

Vec3 Transform::position() const {
    const Transform* p = parentTransform(owner_);
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parentTransform(owner_);
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentTransform(owner_);
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& worldPosition) {
    const Transform* p = parentTransform(owner_);
    setLocalPosition(p ? p->inverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setPosition2D(const Vec2& worldXY) {
    const Vec3 current = position();
    setPosition({worldXY.x, worldXY.y, current.z});
}

void Transform::setRotation(const Quat& worldRotation) {
    const Transform* p = parentTransform(owner_);
    setLocalRotation(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return position() + rotation() * (lossyScale() * local);
}

// Undoes transformPoint() in reverse order: move, rotation, scale. With position (10,0,0), no
// rotation and scale 2, world x 14 becomes 4, then 2.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Vec3 s = lossyScale();
    const Vec3 unrotated = glm::inverse(rotation()) * (world - position());
    // An axis scaled to zero has no inverse; it yields 0 instead of an infinity or NaN.
    auto safeDiv = [](float v, float d) { return d != 0.0f ? v / d : 0.0f; };
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)};
}

Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }

}  // namespace deeplight
