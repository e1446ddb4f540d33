/*
 * Sets the sound object's active state from the body's speed in each physics step.
 */
#include "mechanics/platforms/boxpull.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight {

void boxpull::start() { rb = object().getComponent<PhysicsBody>(); }

void boxpull::physicsStep() {
    const PhysicsBody* body = rb.get();
    if (!body) return;
    const Vec2 v = body->velocity();
    // Comparing squares avoids a root: 1e-10 stands for a speed of 1e-5.
    setActive(dzwiek, v.x * v.x + v.y * v.y >= kMovingSpeedSquared);
}

void boxpull::describe(TypeBuilder<boxpull>& t) { t.required("dzwiek", &boxpull::dzwiek); }

}  // namespace deeplight
