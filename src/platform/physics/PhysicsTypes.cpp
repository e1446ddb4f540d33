/*
 * Adds the physics component classes to the registry it is given, each under a name spelled like
 * its class; it keeps no state of its own.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/TriggerBox3D.h"

namespace deeplight {

void registerPhysicsTypes(ComponentRegistry& registry) {
    // The fields come from the class's own static describe, here PhysicsBody::describe.
    registry.add<PhysicsBody>("PhysicsBody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<CircleCollider>("CircleCollider");
    registry.add<PolygonCollider>("PolygonCollider");
    registry.add<TerrainCollider>("TerrainCollider");
    registry.add<HingeJoint>("HingeJoint");
    registry.add<TriggerBox3D>("TriggerBox3D");
}

}  // namespace deeplight
