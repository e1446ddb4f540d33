#pragma once
// Registration of the physics component classes.
namespace deeplight {

class ComponentRegistry;

/// Declares PhysicsBody, BoxCollider, CircleCollider, PolygonCollider,
/// TerrainCollider, HingeJoint and TriggerBox3D with their fields.
void registerPhysicsTypes(ComponentRegistry& registry);

}  // namespace deeplight
