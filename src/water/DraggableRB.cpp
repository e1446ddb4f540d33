/*
 * Turns a pointer press on the object's collider into a drag that steers its physics body. frame
 * keeps the dragging flag up to date from the input, and physicsStep reads it and overwrites the
 * body's velocity; both find the pointer through pointerWorld.
 */
#include "water/DraggableRB.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"

namespace deeplight {

void DraggableRB::start() {
    rb = object().getComponent<PhysicsBody>();
    if (!rb) engine().log().write("DraggableRB on '" + object().name() + "': needs a PhysicsBody on its object");
}

void DraggableRB::frame() {
    const Input& input = engine().input();
    // Letting go anywhere ends the drag, on the body or not.
    if (input.pointerReleased()) dragging = false;
    // The collider is tested only on a press, so a drag goes on when the pointer outruns the body.
    if (!input.pointerPressed()) return;
    Vec2 world;
    if (pointerWorld(world) && pointerOnCollider(world)) dragging = true;
}

void DraggableRB::physicsStep() {
    PhysicsBody* body = rb.get();
    Vec2 w;
    // Without a main camera the step is skipped, but dragging stays set.
    if (!dragging || !body || !pointerWorld(w)) return;
    const Vec2 p = body->position();
    const float m = body->mass();
    const float dt = engine().clock().deltaTime();
    body->setAngularVelocity(0.0f);
    // At mass 1, a pointer 0.5 units away and a step of 0.02 s give 25 units/s, which covers 0.5
    // units in that step.
    body->setVelocity(Vec2((w.x - p.x) * m / dt, (w.y - p.y) * m / dt));
}

bool DraggableRB::pointerWorld(Vec2& world) const {
    const Camera* camera = Camera::main(scene());
    if (!camera) return false;
    const Input& input = engine().input();
    world = camera->screenToWorld(input.pointerPosition(), input.screenSize());
    return true;
}

bool DraggableRB::pointerOnCollider(Vec2 world) const {
    std::vector<Collider*> colliders;
    object().getComponents(colliders);
    for (const Collider* collider : colliders) {
        if (collider->isActiveAndEnabled() && collider->overlapPoint(world)) return true;
    }
    return false;
}

}  // namespace deeplight
