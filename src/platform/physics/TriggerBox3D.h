#pragma once
// The least of a 3D physics channel: axis-aligned boxes that notice each other.
#include "platform/Component.h"
#include "platform/Math.h"

namespace deeplight {

template <class C>
class TypeBuilder;
class PhysicsWorld;

/// An axis-aligned box in world space around its object (its rotation is
/// ignored, its scale is not). Each physics step the boxes that began or
/// stopped overlapping send onTriggerEnter3D / onTriggerExit3D to the
/// components of both objects when either box is a trigger, and
/// onCollisionEnter3D when both are solid. 2D colliders never raise these.
/// Layers follow the same collision matrix as the 2D physics.
class TriggerBox3D : public Component {
public:
    static void describe(TypeBuilder<TriggerBox3D>& t);

    /// Full size, local units (times the object's world scale).
    Vec3 size() const { return size_; }
    void setSize(Vec3 size) { size_ = size; }
    /// Centre relative to the object's position, local units (scaled, not rotated).
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center) { center_ = center; }
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on) { isTrigger_ = on; }

    /// World centre and half extents now.
    void worldBox(Vec3& centre, Vec3& halfExtents) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    Vec3 size_{1.0f, 1.0f, 1.0f};
    Vec3 center_{0.0f, 0.0f, 0.0f};
    bool isTrigger_ = true;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace deeplight
