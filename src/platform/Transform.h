#pragma once
// Local pose of a scene object and its conversion to and from world space.
#include <cstdint>

#include "platform/Math.h"

namespace deeplight {

class SceneObject;

/// Position (z orders drawing), full 3D rotation and scale of an object,
/// relative to its parent. World values are computed through the parents.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& r);
    void setLocalScale(const Vec3& s);
    /// Local rotation as Euler angles in degrees.
    Vec3 localEulerDegrees() const { return eulerDegreesFromQuat(localRotation_); }
    void setLocalEulerDegrees(const Vec3& degrees) { setLocalRotation(quatFromEulerDegrees(degrees)); }

    Vec3 position() const;          ///< world position
    Quat rotation() const;          ///< world rotation
    Vec3 lossyScale() const;        ///< world scale (product of the parents' scales)
    void setPosition(const Vec3& worldPosition);
    void setPosition2D(const Vec2& worldXY);  ///< keeps the world z
    void setRotation(const Quat& worldRotation);
    Vec3 eulerDegrees() const { return eulerDegreesFromQuat(rotation()); }
    void setEulerDegrees(const Vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }

    Vec3 transformPoint(const Vec3& local) const;       ///< local point to world
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;   ///< rotation only
    Vec3 right() const { return transformDirection({1, 0, 0}); }
    Vec3 up() const { return transformDirection({0, 1, 0}); }

    /// Newest change of this pose or of a parent's (a process-wide stamp);
    /// lets the physics notice teleports without comparing poses.
    std::uint64_t changeStamp() const;
    /// Marks the pose as changed (re-parenting calls it).
    void touch() { changed(); }

private:
    void changed();
    SceneObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = 0;
};

}  // namespace deeplight
