/*
 * Connects a collider component to its scene's physics world. Enabling adds it; disabling,
 * destroying and destruction remove it if it is still registered. Setters change the fields and
 * mark the collider dirty, while bounds and overlapPoint flush the world's pending work before
 * they read the fixtures.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight {

Collider::~Collider() {
    if (registered_ && world_) world_->removeCollider(*this);
}

void Collider::onEnable() { scene().physics().addCollider(*this); }

// Only a registered collider's world is sure to be alive: a switched-off
// collider on an object kept across scenes still names the world of the
// scene it left, which may be gone.
void Collider::onDisable() {
    if (registered_ && world_) world_->removeCollider(*this);
}

void Collider::onDestroy() {
    if (registered_ && world_) world_->removeCollider(*this);
}

PhysicsBody* Collider::attachedBody() const { return host_.get(); }

void Collider::shapeChanged() {
    if (registered_ && world_) world_->markColliderDirty(*this);
}

void Collider::setTrigger(bool on) {
    // An unchanged value returns early, so it doesn't mark the collider dirty.
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    shapeChanged();
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    shapeChanged();
}

void Collider::shapes(std::vector<ColliderShape>& out) const {
    // The list may already hold other shapes; only those appended by buildShapes get this
    // collider's offset.
    const std::size_t first = out.size();
    buildShapes(out);
    for (std::size_t i = first; i < out.size(); ++i) {
        ColliderShape& s = out[i];
        s.center += offset_;
        for (int k = 0; k < s.count; ++k) s.points[k] += offset_;
    }
}

Bounds2D Collider::bounds() const {
    // The flush may change the fixtures, so it has to come before the first look at them.
    if (registered_ && world_) world_->flushPending();
    Bounds2D b;
    if (fixtures_.empty()) {
        // Without fixtures the result is a zero-size box at the object's origin; front() below
        // needs at least one.
        b.min = b.max = Affine2D::of(transform()).origin;
        return b;
    }
    // Starts from a real fixture's box, because a zeroed one would stretch the union to the world
    // origin.
    b2AABB box = fixtures_.front()->GetAABB(0);
    for (const b2Fixture* f : fixtures_) box.Combine(f->GetAABB(0));
    b.min = fromB2(box.lowerBound);
    b.max = fromB2(box.upperBound);
    return b;
}

bool Collider::overlapPoint(Vec2 worldPoint) const {
    if (registered_ && world_) world_->flushPending();
    // With no fixtures this is false.
    return std::any_of(fixtures_.begin(), fixtures_.end(), [&](const b2Fixture* f) { return f->TestPoint(toB2(worldPoint)); });
}

}  // namespace deeplight
