/*
 * Moves an object by one of two routes: through its physics body when that is kinematic and
 * active, otherwise directly through its transform.
 */
#include "mechanics/PathMove.h"

#include "platform/SceneObject.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight::path {

void moveTo(SceneObject& o, Vec3 world) {
    PhysicsBody* body = o.getComponent<PhysicsBody>();
    if (body && body->bodyType() == BodyType::Kinematic && body->isActiveAndEnabled()) {
        body->movePosition({world.x, world.y});
        return;
    }
    o.transform().setPosition(world);
}

}  // namespace deeplight::path
