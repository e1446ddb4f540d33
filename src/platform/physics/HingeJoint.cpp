/*
 * Stores a hinge's settings and leaves the Box2D joint to the physics world. onEnable() registers
 * the hinge there, each setter marks it dirty through changed(), and disabling or destroying it
 * asks the world to remove it.
 */
#include "platform/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include "platform/ComponentRegistry.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight {

HingeJoint::~HingeJoint() {
    // world_ starts as nullptr, so a hinge that was never enabled has nothing to remove.
    if (world_) world_->removeJoint(*this);
}

// Fields are bound directly as members, so a write through them bypasses the setters and does not
// call changed().
void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
    t.field("connectedBody", &HingeJoint::connectedBody_)
        .field("anchor", &HingeJoint::anchor_)
        .field("connectedAnchor", &HingeJoint::connectedAnchor_)
        .field("useLimits", &HingeJoint::useLimits_)
        .field("lowerAngle", &HingeJoint::lowerAngle_)
        .field("upperAngle", &HingeJoint::upperAngle_)
        .field("useMotor", &HingeJoint::useMotor_)
        .field("motorSpeed", &HingeJoint::motorSpeed_)
        .field("maxMotorTorque", &HingeJoint::maxMotorTorque_)
        .field("enableCollision", &HingeJoint::enableCollision_);
}

void HingeJoint::onEnable() { scene().physics().addJoint(*this); }

void HingeJoint::onDisable() {
    if (world_) world_->removeJoint(*this);
}

void HingeJoint::onDestroy() {
    if (world_) world_->removeJoint(*this);
}

void HingeJoint::changed() {
    // Without a world there is nothing to notify; the setting is kept, and dirty_ starts out true.
    if (world_) world_->markJointDirty(*this);
}

void HingeJoint::setConnectedBody(PhysicsBody* body) {
    connectedBody_ = Ref<PhysicsBody>(body);
    changed();
}

void HingeJoint::setAnchor(Vec2 localPoint) {
    anchor_ = localPoint;
    changed();
}

void HingeJoint::setConnectedAnchor(Vec2 point) {
    connectedAnchor_ = point;
    changed();
}

void HingeJoint::setLimits(bool on, float lowerDegrees, float upperDegrees) {
    useLimits_ = on;
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    // One call after all three values are stored, so the world is not told of a half-changed
    // range.
    changed();
}

void HingeJoint::setMotor(bool on, float speedDegreesPerSec, float maxTorque) {
    useMotor_ = on;
    motorSpeed_ = speedDegreesPerSec;
    maxMotorTorque_ = maxTorque;
    changed();
}

void HingeJoint::setEnableCollision(bool on) {
    enableCollision_ = on;
    changed();
}

float HingeJoint::jointAngle() const {
    // Box2D reports radians: pi / 2 becomes 90 degrees. The cast relies on joint_ being a revolute
    // joint.
    return joint_ ? static_cast<const b2RevoluteJoint*>(joint_)->GetJointAngle() * kRadToDeg : 0.0f;
}

}  // namespace deeplight
