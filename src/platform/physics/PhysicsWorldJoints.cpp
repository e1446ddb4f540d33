// The hinge joints of PhysicsWorld.
#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight {

// Adding a joint that already belongs to a world does nothing, so it is never listed twice here.
void PhysicsWorld::addJoint(HingeJoint& j) {
    if (j.world_) return;
    j.world_ = this;
    joints_.push_back(&j);
    markJointDirty(j);
}

void PhysicsWorld::removeJoint(HingeJoint& j) {
    if (j.world_ != this) return;
    disconnect(j);
    j.world_ = nullptr;
    joints_.erase(std::find(joints_.begin(), joints_.end(), &j));
}

void PhysicsWorld::markJointDirty(HingeJoint& j) {
    disconnect(j);
    j.dirty_ = true;
    anyDirty_ = true;
}

// Unlike disconnect, this makes no DestroyJoint call: it suits a joint that Box2D has already
// destroyed along with one of its bodies. The hinge stays dirty so that it can be built again.
void PhysicsWorld::jointLost(HingeJoint& j) {
    j.joint_ = nullptr;
    j.dirty_ = true;
    anyDirty_ = true;
}

void PhysicsWorld::connect(HingeJoint& j) {
    if (j.joint_ || !j.isActiveAndEnabled()) return;
    PhysicsBody* own = j.object().getComponent<PhysicsBody>();
    if (!own || own->world_ != this) return;  // waits for its body
    b2Body* other = anchorBody_;
    const PhysicsBody* connected = nullptr;
    // Generation 0 means no partner was set, and the hinge hangs on the world anchor.
    if (j.connectedBody_.id().generation != 0) {
        connected = j.connectedBody_.get();
        if (!connected) {
            j.dirty_ = false;  // its partner is gone for good
            return;
        }
        // The dirty flag stays set here, as it does when the own body is missing, so the hinge can
        // still connect once its partner joins this world.
        if (connected->world_ != this) return;
        other = connected->body_;
    }
    if (other == own->body_) {
        scene_.engine().log().write("HingeJoint of '" + j.object().name() + "' is connected to its own body; ignored");
        j.dirty_ = false;
        return;
    }
    // Body A is the connected end, so the joint angle is this body's turn relative to it.
    b2RevoluteJointDef def;
    def.bodyA = other;
    def.bodyB = own->body_;
    const Affine2D ownMap = Affine2D::of(own->transform());
    // Box2D bodies have no scale, so the anchor goes through the full transform and back through
    // the pose: at scale 2, an anchor of (0.5, 0) becomes (1, 0).
    def.localAnchorB = toB2(Pose2D::of(ownMap).toLocal(ownMap.apply(j.anchor_)));
    if (connected) {
        const Affine2D map = Affine2D::of(connected->transform());
        def.localAnchorA = toB2(Pose2D::of(map).toLocal(map.apply(j.connectedAnchor_)));
    } else {
        def.localAnchorA = toB2(j.connectedAnchor_);  // the anchor body sits at the origin
    }
    // The pose at connecting counts as joint angle zero, and the limits are measured from it. With
    // this body at 30 degrees and the other at 10, the reference is 20 degrees; a rebuild sets it
    // anew.
    def.referenceAngle = own->body_->GetAngle() - other->GetAngle();
    def.enableLimit = j.useLimits_;
    // Box2D expects lower <= upper, so limits given as 45 and -30 become -30 to 45.
    def.lowerAngle = std::min(j.lowerAngle_, j.upperAngle_) * kDegToRad;
    def.upperAngle = std::max(j.lowerAngle_, j.upperAngle_) * kDegToRad;
    def.enableMotor = j.useMotor_;
    def.motorSpeed = j.motorSpeed_ * kDegToRad;
    def.maxMotorTorque = std::max(0.0f, j.maxMotorTorque_);
    def.collideConnected = j.enableCollision_;
    def.userData.pointer = packHandle(j.handleId());
    j.joint_ = world_->CreateJoint(&def);
    j.dirty_ = false;
}

void PhysicsWorld::disconnect(HingeJoint& j) {
    if (j.joint_) world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
}

}  // namespace deeplight
