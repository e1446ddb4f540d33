/*
 * Builds the object's map from its transform, then, if an active body carries it, works out the
 * turn and move that correct() adds when apply() is called. Each early return leaves identity_
 * true, so points are drawn where the transform puts them.
 */
#include "app/sdl/DrawPose.h"

#include <glm/geometric.hpp>

#include "platform/SceneObject.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight {

DrawPose DrawPose::of(const SceneObject& object, float alpha) {
    DrawPose pose;
    pose.map_ = Affine2D::of(object.transform());
    const PhysicsBody* body = object.getComponentInParent<PhysicsBody>();
    if (!body || !body->isActiveAndEnabled() || alpha >= 1.0f) return pose;
    const Vec2 now = body->position();
    const Vec3 at = body->transform().position();
    // A transform 0.5 away from the body is past the 0.001 slack and is drawn unblended.
    if (glm::distance(Vec2{at.x, at.y}, now) > kTeleportSlack) return pose;
    const Vec2 drawnAt = body->interpolatedPosition(alpha);
    const float turn = (body->interpolatedRotation(alpha) - body->rotation()) * kDegToRad;
    if (drawnAt == now && turn == 0.0f) return pose;
    pose.identity_ = false;
    pose.pivot_ = now;
    pose.target_ = drawnAt;
    pose.cos_ = std::cos(turn);
    pose.sin_ = std::sin(turn);
    return pose;
}

}  // namespace deeplight
