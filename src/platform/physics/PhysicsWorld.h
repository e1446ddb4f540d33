#pragma once
// One physics world per scene, on Box2D.
namespace deeplight {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    /// One fixed step: moved transforms to bodies, the solver, bodies back
    /// to transforms, then trigger and collision events.
    void step(float dtSec);

private:
    Scene& scene_;
};

}  // namespace deeplight
