#pragma once
// A pin joint between this object's body and another body or the world.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/physics/PhysicsBody.h"

class b2Joint;

namespace deeplight {

template <class C>
class TypeBuilder;
class PhysicsWorld;

/// Pins the PhysicsBody on this object to a connected body (or to the world
/// when there is none) at one point, letting it turn about it: rope links,
/// swinging platforms. The joint is made once both bodies exist and is
/// remade when a setting changes. If the connected body is removed the joint
/// goes with it (it does not fall back to pinning to the world).
/// Angles in degrees, speeds in degrees per second.
class HingeJoint : public Component {
public:
    ~HingeJoint() override;
    static void describe(TypeBuilder<HingeJoint>& t);

    /// The other body, or nullptr for the world.
    PhysicsBody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(PhysicsBody* body);
    /// The pin in this object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 localPoint);
    /// The pin in the connected body's local space, or in world space when
    /// connected to the world.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 point);

    /// Limits on the angle of this body relative to the connected one,
    /// counted from their angle when the joint was made.
    bool useLimits() const { return useLimits_; }
    void setLimits(bool on, float lowerDegrees, float upperDegrees);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    /// A motor driving the relative turning speed, up to a torque.
    bool useMotor() const { return useMotor_; }
    void setMotor(bool on, float speedDegreesPerSec, float maxTorque);
    float motorSpeed() const { return motorSpeed_; }
    float maxMotorTorque() const { return maxMotorTorque_; }
    /// Whether the two pinned bodies still collide with each other (default no).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    /// Whether Box2D's joint exists now.
    bool isConnected() const { return joint_ != nullptr; }
    /// Current relative angle, degrees (0 when not connected).
    float jointAngle() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void changed();

    Ref<PhysicsBody> connectedBody_;
    Vec2 anchor_{0.0f, 0.0f};
    Vec2 connectedAnchor_{0.0f, 0.0f};
    bool useLimits_ = false;
    float lowerAngle_ = 0.0f;
    float upperAngle_ = 0.0f;
    bool useMotor_ = false;
    float motorSpeed_ = 0.0f;
    float maxMotorTorque_ = 0.0f;
    bool enableCollision_ = false;

    // Kept by the physics world.
    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool dirty_ = true;
};

}  // namespace deeplight
