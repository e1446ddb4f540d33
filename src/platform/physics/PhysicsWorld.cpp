#include "platform/physics/PhysicsWorld.h"

namespace deeplight {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) { (void)scene_; }

}  // namespace deeplight
