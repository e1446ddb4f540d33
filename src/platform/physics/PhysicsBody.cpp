/*
 * Keeps a body's settings and passes them on to a Box2D body once there is one. Waking hands the
 * component to the scene's physics world, which makes the Box2D body switched off and calls back
 * to apply the settings; enabling then switches it on. Until then setters only store their values,
 * and velocities wait in pending fields that the world copies into the new body. Angles are
 * degrees outside and radians inside Box2D.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/Scene.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight {

namespace {
constexpr float kMinMassKg = 1e-4f;  // Box2D needs a positive mass
}  // namespace

// After onDestroy this does nothing, because removeBody clears world_; a world that is destroyed
// first clears it too.
PhysicsBody::~PhysicsBody() {
    if (world_) world_->removeBody(*this);
}

void PhysicsBody::describe(TypeBuilder<PhysicsBody>& t) {
    t.field("bodyType", &PhysicsBody::bodyType_)
        .field("mass", &PhysicsBody::mass_)
        .field("gravityScale", &PhysicsBody::gravityScale_)
        .field("linearDrag", &PhysicsBody::linearDrag_)
        .field("angularDrag", &PhysicsBody::angularDrag_)
        .field("fixedRotation", &PhysicsBody::fixedRotation_);
}

void PhysicsBody::awake() { scene().physics().addBody(*this); }

void PhysicsBody::onEnable() {
    if (world_) world_->setBodyEnabled(*this, true);
}

void PhysicsBody::onDisable() {
    if (world_) world_->setBodyEnabled(*this, false);
}

void PhysicsBody::onDestroy() {
    if (world_) world_->removeBody(*this);
}

// Called by addBody once body_ and world_ are set; it checks neither. The mass is clamped again
// because describe binds the raw field, which bypasses setMass.
void PhysicsBody::applySettings() {
    mass_ = std::max(mass_, kMinMassKg);
    body_->SetType(toB2(bodyType_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(std::max(0.0f, linearDrag_));
    body_->SetAngularDamping(std::max(0.0f, angularDrag_));
    body_->SetFixedRotation(fixedRotation_);
    // Must come last: SetType and SetFixedRotation make Box2D recompute the mass from the
    // fixtures' density. With mass_ 4 and fixtures weighing 2, refreshMass doubles the inertia and
    // sets the mass to 4.
    world_->refreshMass(*this);
}

void PhysicsBody::wakeIfDynamic() {
    if (body_ && bodyType_ == BodyType::Dynamic) body_->SetAwake(true);
}

void PhysicsBody::setBodyType(BodyType type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(toB2(type));
    world_->refreshMass(*this);
    wakeIfDynamic();
}

void PhysicsBody::setMass(float kg) {
    mass_ = std::max(kg, kMinMassKg);
    if (!body_) return;
    world_->refreshMass(*this);
    wakeIfDynamic();
}

void PhysicsBody::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    wakeIfDynamic();
}

void PhysicsBody::setLinearDrag(float drag) {
    linearDrag_ = drag;
    // The field keeps the value as given, while Box2D gets at least 0: a drag of -1 reads back as
    // -1 but damps nothing.
    if (body_) body_->SetLinearDamping(std::max(0.0f, drag));
}

void PhysicsBody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(std::max(0.0f, drag));
}

void PhysicsBody::setFixedRotation(bool on) {
    fixedRotation_ = on;
    if (!body_) return;
    body_->SetFixedRotation(on);  // resets the mass data: scale it back
    world_->refreshMass(*this);
}

Vec2 PhysicsBody::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

void PhysicsBody::setVelocity(Vec2 metresPerSec) {
    if (body_) body_->SetLinearVelocity(toB2(metresPerSec));
    else pendingVelocity_ = metresPerSec;
}

float PhysicsBody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : pendingAngularVelocity_;
}

void PhysicsBody::setAngularVelocity(float degreesPerSec) {
    // The pending value stays in degrees; addBody converts it when it makes the body.
    if (body_) body_->SetAngularVelocity(degreesPerSec * kDegToRad);
    else pendingAngularVelocity_ = degreesPerSec;
}

Vec2 PhysicsBody::velocityAtPoint(Vec2 worldPoint) const {
    return body_ ? fromB2(body_->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : pendingVelocity_;
}

void PhysicsBody::addForce(Vec2 force, ForceMode mode) {
    // Without a body the force is dropped, not kept for later as a velocity is.
    if (!body_) return;
    world_->flushPending();  // the mass follows the colliders added so far
    // An impulse changes the velocity at once: 2 newton-seconds on 4 kg add 0.5 m/s. A force is
    // gathered until the next step. The `true` wakes a sleeping body.
    if (mode == ForceMode::Impulse) body_->ApplyLinearImpulseToCenter(toB2(force), true);
    else body_->ApplyForceToCenter(toB2(force), true);
}

void PhysicsBody::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!body_) return;
    world_->flushPending();  // the mass follows the colliders added so far
    if (mode == ForceMode::Impulse) body_->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
    else body_->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void PhysicsBody::addTorque(float torque, ForceMode mode) {
    if (!body_) return;
    world_->flushPending();  // the mass follows the colliders added so far
    if (mode == ForceMode::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

Vec2 PhysicsBody::position() const {
    return body_ ? fromB2(body_->GetPosition()) : Affine2D::of(transform()).origin;
}

float PhysicsBody::rotation() const {
    return (body_ ? body_->GetAngle() : Pose2D::of(Affine2D::of(transform())).angleRad) * kRadToDeg;
}

Vec2 PhysicsBody::worldCenterOfMass() const {
    if (!body_) return position();
    world_->flushPending();
    return fromB2(body_->GetWorldCenter());
}

float PhysicsBody::inertia() const {
    if (!body_) return 0.0f;
    world_->flushPending();
    // Box2D answers about the body's origin; move it to the centre of mass.
    const b2Vec2 c = body_->GetLocalCenter();
    // With mass 2, a centre 3 m from the origin and 20 about the origin, this gives 20 - 2 * 9 =
    // 2.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vec2 PhysicsBody::interpolatedPosition(float alpha) const {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return previous_.position + (position() - previous_.position) * a;
}

float PhysicsBody::interpolatedRotation(float alpha) const {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    const float now = rotation() * kDegToRad;
    // Wrapping the difference takes the short way round: from 170 to -170 degrees is +20, not
    // -340, so alpha 0.5 gives 180.
    return (previous_.angleRad + wrapRadians(now - previous_.angleRad) * a) * kRadToDeg;
}

void PhysicsBody::movePosition(Vec2 worldPosition) {
    if (body_ && bodyType_ == BodyType::Kinematic) {
        // The next step's applyMoves turns the remaining distance into a velocity (0.1 m in 0.02 s
        // is 5 m/s), and writeBody restores the earlier velocity afterwards. A second call before
        // that step replaces the target.
        moveTarget_ = worldPosition;
        hasMoveTarget_ = true;
        return;
    }
    transform().setPosition2D(worldPosition);  // the body follows before the next step
}

void PhysicsBody::moveRotation(float degrees) {
    if (body_ && bodyType_ == BodyType::Kinematic) {
        moveTargetRad_ = degrees * kDegToRad;
        hasRotationTarget_ = true;
        return;
    }
    const float delta = wrapRadians(degrees * kDegToRad - Pose2D::of(Affine2D::of(transform())).angleRad);
    // Multiplying the turn on the left applies it about the world z axis and keeps any other
    // rotation of the object, such as a mirroring flip.
    transform().setRotation(glm::angleAxis(delta, Vec3(0, 0, 1)) * transform().rotation());
}

bool PhysicsBody::isAwake() const { return body_ && body_->IsAwake(); }

void PhysicsBody::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void PhysicsBody::sleep() {
    // Box2D also zeroes the velocities and gathered forces of a body put to sleep.
    if (body_) body_->SetAwake(false);
}

}  // namespace deeplight
