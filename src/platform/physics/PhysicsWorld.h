#pragma once
// One 2D physics world per scene, on Box2D.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/RayHit.h"
#include "platform/physics/RayLog.h"

class b2World;
class b2Body;

namespace deeplight {

class Scene;
class SceneObject;
class Collider;
class PhysicsBody;
class HingeJoint;
class TriggerBox3D;
class ContactTracker;

/// Owns the scene's b2World (8 velocity and 3 position iterations per step)
/// and keeps bodies, colliders and joints in step with their objects.
///
/// Queries see the world as the last step left it, plus colliders added or
/// changed since (they are built first); a transform written since the last
/// step reaches its body only at the next step. Queries allocate nothing.
///
/// Box2D makes no contact between two non-dynamic bodies: a static trigger
/// does not notice a kinematic body, and two kinematic bodies pass through
/// each other without events.
class PhysicsWorld {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr float kMaxRayDistance = 1.0e4f;  ///< longer rays are cut to this, world units

    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    /// One fixed step: moved transforms to bodies, the solver, bodies back
    /// to transforms, then trigger and collision events.
    void step(float dtSec);

    /// Metres per second squared; default (0, -9.81).
    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    /// The closest collider on a layer of `layerMask` along the ray from
    /// `origin` in `direction` (any length but zero) up to `distance`.
    /// Triggers count only with `hitTriggers`. A collider the ray starts
    /// inside is not hit (Box2D's rule).
    RayHit rayCast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask, bool hitTriggers = false);
    /// The first collider on a layer of `layerMask` overlapping the circle.
    Collider* overlapCircle(Vec2 center, float radius, std::uint32_t layerMask, bool hitTriggers = false);
    /// Every such collider, each once, appended to `out` (cleared first).
    void overlapCircleAll(Vec2 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out,
                          bool hitTriggers = false);
    /// The first collider on a layer of `layerMask` containing the point.
    Collider* overlapPoint(Vec2 point, std::uint32_t layerMask, bool hitTriggers = true);

    /// Physics steps run so far.
    std::uint64_t stepCount() const { return stepCount_; }
    /// The rays cast lately, hits and misses (for the debug view).
    const RayLog& recentRays() const { return rays_; }
    /// Box2D bodies, including colliders' own static bodies and the world anchor.
    int bodyCount() const;
    /// Box2D fixtures over all bodies.
    int fixtureCount() const;
    /// Collider pairs touching or waiting for their exit.
    std::size_t contactPairCount() const;
    /// Box2D's own timing of its last step, milliseconds (it measures them anyway).
    struct SolverTimes {
        float stepMs = 0;        ///< the whole b2World::Step
        float collideMs = 0;     ///< narrow phase: contact updates
        float solveMs = 0;       ///< islands: velocities and positions
        float toiMs = 0;         ///< continuous collision
        float broadphaseMs = 0;  ///< new pairs
    };
    SolverTimes solverTimes() const;
    /// Box2D bodies awake now.
    int awakeBodyCount() const;
    const LayerTable& layers() const { return *layers_; }

    // Called by the physics components only.
    void addBody(PhysicsBody& body);
    void removeBody(PhysicsBody& body);
    void setBodyEnabled(PhysicsBody& body, bool on);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void markColliderDirty(Collider& collider);
    void addJoint(HingeJoint& joint);
    void removeJoint(HingeJoint& joint);
    void markJointDirty(HingeJoint& joint);
    /// After a change of type, mass, fixed rotation or fixtures: Box2D
    /// recomputes the mass from the shapes; this scales it back to the body's mass.
    void refreshMass(PhysicsBody& body);
    void add3D(TriggerBox3D& box);
    void remove3D(TriggerBox3D& box);
    /// Builds what was added or changed since the last step (before queries too).
    void flushPending();

private:
    struct Callbacks;
    /// Two 3D boxes that overlapped at the last step.
    struct Box3DPair {
        HandleId a;
        HandleId b;
        bool solid = false;  // both solid: a collision rather than a trigger
        bool seen = false;   // still overlapping this step
        bool fresh = false;  // began this step
    };

    void syncTransformsToBodies();
    void syncBody(PhysicsBody& body);
    void syncCollider(Collider& collider);
    void writeBodiesToTransforms();
    void writeBody(PhysicsBody& body);
    void applyMoves(float dtSec);
    void attach(Collider& collider);
    void detach(Collider& collider);
    void buildFixtures(Collider& collider);
    void destroyFixtures(Collider& collider);
    void refilter(Collider& collider);
    void jointLost(HingeJoint& joint);
    void markSubtree(SceneObject& object);
    void connect(HingeJoint& joint);
    void disconnect(HingeJoint& joint);
    void sortBodiesByDepth();
    void step3D();

    Scene& scene_;
    const LayerTable* layers_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<ContactTracker> contacts_;
    b2Body* anchorBody_ = nullptr;  // the world end of hinges without a connected body
    std::vector<PhysicsBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<HingeJoint*> joints_;
    std::vector<TriggerBox3D*> boxes3D_;
    std::vector<Box3DPair> pairs3D_;
    std::vector<ColliderShape> shapeScratch_;
    std::vector<Collider*> collectScratch_;
    std::uint64_t stepCount_ = 0;
    RayLog rays_;
    bool anyDirty_ = false;
    bool bodyOrderDirty_ = false;
    bool stepping_ = false;
};

}  // namespace deeplight
