/*
 * Registers the box with its scene's physics world while enabled, and computes its world bounds
 * afresh on each request.
 */
#include "platform/physics/TriggerBox3D.h"

#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight {

void TriggerBox3D::describe(TypeBuilder<TriggerBox3D>& t) {
    t.field("size", &TriggerBox3D::size_).field("center", &TriggerBox3D::center_).field("isTrigger", &TriggerBox3D::isTrigger_);
}

void TriggerBox3D::worldBox(Vec3& centre, Vec3& halfExtents) const {
    const Vec3 s = transform().lossyScale();
    centre = transform().position() + center_ * s;
    // A mirrored object has a negative scale; abs keeps the extents positive, so size 2 at scale
    // -3 gives 3.
    halfExtents = glm::abs(size_ * s) * 0.5f;
}

void TriggerBox3D::onEnable() {
    world_ = &scene().physics();
    world_->add3D(*this);
}

void TriggerBox3D::onDisable() {
    if (world_) world_->remove3D(*this);
}

void TriggerBox3D::onDestroy() {
    // world_ survives onDisable(), so this can repeat a removal.
    if (world_) world_->remove3D(*this);
}

}  // namespace deeplight
