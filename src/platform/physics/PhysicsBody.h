#pragma once
// A rigid body of the 2D physics: it moves its object, and the colliders on
// the object and its children move with it.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/render/EnumNames.h"
#include "platform/Math.h"
#include "platform/physics/Pose2D.h"

class b2Body;

namespace deeplight {

template <class C>
class TypeBuilder;
class Collider;
class PhysicsWorld;

/// How a body moves. Numbers are what scene files may also write.
enum class BodyType : std::uint8_t {
    Dynamic = 0,    ///< moved by forces, gravity and contacts
    Kinematic = 1,  ///< moved by its velocity only; pushes dynamic bodies, is never pushed
    Static = 2,     ///< does not move except when its object is moved
};
constexpr auto enumNames(BodyType) {
    return std::array{EnumName<BodyType>{BodyType::Dynamic, "Dynamic"},
                      EnumName<BodyType>{BodyType::Kinematic, "Kinematic"},
                      EnumName<BodyType>{BodyType::Static, "Static"}};
}

/// How addForce and its kin apply their amount.
enum class ForceMode : std::uint8_t {
    Force = 0,    ///< newtons, acting over the next physics step
    Impulse = 1,  ///< newton-seconds, an instant change of momentum
};

/// Units: metres (= world units), kilograms, seconds. Rotations and angular
/// velocities are in degrees (counter-clockwise positive), like the
/// transform's Euler angles; torques in newton-metres.
///
/// Setters take effect at once when the body exists (its object has been
/// active), otherwise when it is made. Changing gravity scale, mass, drag or
/// type wakes a sleeping body, so that a spike held by gravity scale 0 falls
/// as soon as its scale is raised.
class PhysicsBody : public Component {
public:
    PhysicsBody() = default;
    ~PhysicsBody() override;
    static void describe(TypeBuilder<PhysicsBody>& t);

    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    /// Kilograms. The body keeps this mass whatever its colliders' sizes.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Factor on the world's gravity for this body (0 floats).
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// Linear damping, per second: each step v /= 1 + dt * drag.
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    /// Angular damping, per second, the same formula.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    /// A body with fixed rotation never turns (the heroine).
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool on);

    /// Linear velocity of the origin, metres per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 metresPerSec);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSec);
    /// Velocity of the body's material at a world point (linear plus turning part).
    Vec2 velocityAtPoint(Vec2 worldPoint) const;

    /// At the centre of mass. Only dynamic bodies feel forces.
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    /// At a world point: also turns the body unless its rotation is fixed.
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    /// Newton-metres (Force) or newton-metre-seconds (Impulse).
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    /// World position of the origin as the body sees it (after the last step).
    Vec2 position() const;
    /// Degrees, as the body sees it.
    float rotation() const;
    /// World centre of mass.
    Vec2 worldCenterOfMass() const;
    /// Rotational inertia about the centre of mass, kg m^2.
    float inertia() const;
    /// Pose before the last step, for drawing between steps.
    Vec2 previousPosition() const { return previous_.position; }
    float previousRotation() const { return previous_.angleRad * kRadToDeg; }
    /// The pose `alpha` (0..1) of the way from the previous step to the last
    /// one: the front end passes Clock::interpolationAlpha().
    Vec2 interpolatedPosition(float alpha) const;
    float interpolatedRotation(float alpha) const;

    /// Kinematic bodies: reach this world position by the end of the next
    /// step, moving (and carrying what stands on them) rather than jumping.
    /// Other bodies are put there at once.
    void movePosition(Vec2 worldPosition);
    /// The same for the rotation, degrees.
    void moveRotation(float degrees);

    bool isAwake() const;
    void wakeUp();
    void sleep();

    /// The colliders attached to this body.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void applySettings();
    void wakeIfDynamic();

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;

    // Kept by the physics world.
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    Pose2D previous_;                    // before the last step
    std::uint64_t syncedStamp_ = 0;      // transform stamp the body last agreed with
    int depth_ = 0;                      // ancestors, so parents write back first
    Vec2 moveTarget_{0.0f, 0.0f};
    float moveTargetRad_ = 0.0f;
    bool hasMoveTarget_ = false;
    bool hasRotationTarget_ = false;
    Vec2 velocityBeforeMove_{0.0f, 0.0f};
    float angularVelocityBeforeMove_ = 0.0f;
    Vec2 pendingVelocity_{0.0f, 0.0f};   // set before the body existed
    float pendingAngularVelocity_ = 0.0f;
};

}  // namespace deeplight
