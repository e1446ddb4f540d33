#pragma once
// Lets a physics body be dragged with the mouse (or a finger): while held, the
// body is sent toward the pointer every physics step. How floating bodies are
// pushed around in water test scenes.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace deeplight {

class PhysicsBody;

/// Needs a PhysicsBody and a collider on its object, and a main camera in the
/// scene to turn the pointer into world coordinates. Each step it sets the
/// velocity to (pointer − position) · mass / step time: a body of mass 1 lands
/// on the pointer in one step, a heavier one overshoots.
class DraggableRB : public Component {
public:
    /// The own physics body, taken at start.
    Ref<PhysicsBody> rb;
    /// The pointer went down on the body's collider and has not been let go.
    bool dragging = false;

    void start() override;
    void frame() override;
    void physicsStep() override;

private:
    bool pointerWorld(Vec2& world) const;
    bool pointerOnCollider(Vec2 world) const;
};

}  // namespace deeplight
