#pragma once
// One loaded scene: its objects in scene order, its physics world, and the
// engine's per-frame passes over them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/ComponentPassList.h"
#include "platform/SceneObject.h"

namespace deeplight {

class Engine;
class PhysicsWorld;

class Scene {
public:
    /// Removals a frame holds before its queues grow.
    static constexpr std::size_t kRemovalsReserved = 64;

    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    /// Removes every object (their components get onDisable and onDestroy).
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    PhysicsWorld& physics() { return *physics_; }
    const PhysicsWorld& physics() const { return *physics_; }

    /// Makes an empty active object at the root or under `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Deep copy of an object tree; references inside the tree point into the copy.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// Makes an object tree from a named template (content/templates/), or
    /// nullptr with a log line when the template cannot be made.
    SceneObject* instantiate(const TemplateId& id, SceneObject* parent = nullptr);
    /// Removes the object and its children at the end of this frame, or
    /// after `delaySec` of game time.
    void remove(SceneObject& object, float delaySec = 0.0f);
    /// Removes one component at the end of this frame.
    void removeComponent(Component& component);

    /// The first object (active or not) with this name, in scene order.
    SceneObject* find(std::string_view objectName) const;
    /// The first active object with this name.
    SceneObject* findActive(std::string_view objectName) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> roots() const;
    std::size_t objectCount() const { return objects_.size(); }
    /// Grows whenever the scene's shape changes: an object switched on or off
    /// or moved to another parent, a component added, removed or switched.
    /// Lets a canvas keep its pointer hit-test while nothing changed.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void noteStructureChange() { ++structureVersion_; }
    /// Grows whenever a component is made, woken for the first time or
    /// started: what a scene's first frames and run-time arrivals (an
    /// effect, a shot, an object switched on for the first time) do. Tools
    /// tell such frames from steady play by it.
    std::uint64_t arrivals() const { return arrivals_; }
    /// Work of an arrival done later (a collider's first fixtures, built at
    /// the physics step after its body woke).
    void noteArrival() { ++arrivals_; }
    /// How many entries the pass of `hook` (Component::HookBit) walks next:
    /// what ran last time and what may run since (tests and tools).
    std::size_t passEntries(Component::HookBit hook) const;
    /// Every live component in scene order (drawing and tools walk it).
    const std::vector<Component*>& components() const { return components_; }

    // Loading: between beginBatch() and endBatch() new components are not
    // awoken, so that references between objects of a file resolve first.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // The engine's passes, in frame order.
    void runStarts();
    void runPhysicsStepHandlers();
    void runFrameHandlers();
    void flushRemovals();

    /// Runs awake/onEnable for components that have not had them and whose
    /// object is active; called when objects become active.
    void activateComponentsOf(SceneObject& object);
    /// Runs onDisable for the enabled components of an object that became inactive.
    void deactivateComponentsOf(SceneObject& object);

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Component;
    void registerComponent(Component& component);
    /// Puts the component on the pass lists it may now belong to: the start
    /// list when awoken and not started, the frame lists once started. Called
    /// whenever it may have become runnable; the passes drop what is not.
    void noteRunnable(Component& c);
    /// Takes the component off every pass list (it leaves the scene).
    void dropFromPasses(Component& c);
    /// One per-frame pass over `list` up to `limit` in scene order.
    template <class Call>
    void runPass(ComponentPassList& list, Component::HookBit hook, std::uint64_t limit, Call call);
    /// Runs awake() if it has not run yet, then brings onEnable/onDisable up to date.
    static void wake(Component& c);
    void markForRemoval(SceneObject& object);
    void destroyObjectNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void copyTree(const SceneObject& from, SceneObject& to, std::vector<std::pair<const Component*, Component*>>& pairs,
                  class RefRemap& remap);
    std::unique_ptr<SceneObject> releaseObject(SceneObject& object);
    void adoptObject(std::unique_ptr<SceneObject> object);

    Engine& engine_;
    std::string name_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t structureVersion_ = 0;
    std::uint64_t arrivals_ = 0;  // Component::order_ of the next one to join
    ComponentPassList starts_{Component::kStartHook};
    ComponentPassList frames_{Component::kFrameHook};
    ComponentPassList lateFrames_{Component::kLateFrameHook};
    ComponentPassList steps_{Component::kStepHook};
    std::vector<HandleId> pendingAwake_;
    std::vector<HandleId> removalQueue_;        // objects
    std::vector<HandleId> componentRemovals_;
    struct DelayedRemoval {
        HandleId object;
        double dueGameTime;
    };
    std::vector<DelayedRemoval> delayedRemovals_;
    int batchDepth_ = 0;
    bool tearingDown_ = false;
};

}  // namespace deeplight
