#pragma once
// The base of every game rule. The engine calls its hooks: on awake (when it
// first becomes active), on enable, on start (once, before its first frame),
// every frame, every physics step, on disable, on destroy, and when its
// object's colliders touch others. A disabled component, or one whose object
// is inactive, gets no per-frame, per-step or contact calls.
#include <cstdint>
#include <string_view>

#include "platform/Handle.h"
#include "platform/OpArg.h"

namespace deeplight {

class SceneObject;
class Scene;
class Engine;
class Transform;
class ComponentType;
class Sequence;
struct Contact;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    Transform& transform() const;

    /// The enabled switch; turning it changes nothing of the object.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True once start() has run.
    bool started() const { return started_; }
    HandleId handleId() const { return handle_; }
    /// The registry's declaration of this class, or nullptr when it has none.
    const ComponentType* type() const;

    // Delayed work, all keyed to this component: none of it runs once its
    // object is being removed or the component is destroyed.

    /// Runs the named operation after `delaySec` of game time, even while the
    /// object is inactive. An unknown name is logged and ignored.
    void schedule(std::string_view operation, float delaySec);
    /// Runs it after `delaySec`, then every `periodSec`.
    void scheduleRepeating(std::string_view operation, float delaySec, float periodSec);
    /// Cancels every pending run of the named operation.
    void cancelScheduled(std::string_view operation);
    void cancelAllScheduled();
    bool isScheduled(std::string_view operation) const;
    /// Starts a timed sequence; it runs at once up to its first wait. It ends
    /// when the object is deactivated or removed. Refused on an inactive object
    /// or one being removed, and from the component's own onDisable or
    /// onDestroy when it is being removed.
    void startSequence(Sequence sequence);
    /// Ends every timed sequence of this component.
    void stopAllSequences();

    // Hooks, called by the engine only.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}
    /// The separate channel of the 3D physics world's notifications.
    virtual void onTriggerEnter3D(const Contact&) {}
    virtual void onTriggerExit3D(const Contact&) {}
    virtual void onCollisionEnter3D(const Contact&) {}

    /// The per-frame hooks, one bit each (Component::lacksHooks_ and the
    /// scene's pass lists).
    enum HookBit : std::uint8_t { kStartHook = 1, kFrameHook = 2, kLateFrameHook = 4, kStepHook = 8 };

private:
    friend class SceneObject;
    friend class Scene;
    friend class SequenceRunner;
    friend class ComponentPassList;

    // The per-frame hooks. They are private so that no override can call the
    // base version: the base bodies below then run only for a class that does
    // not override them, which is how the scene learns to leave it out of that
    // pass (any class, with no declaration of its own). An override may be
    // declared public, protected or private.
    virtual void frame() { noteMissingHook(kFrameHook); }
    /// After every component's frame(): for followers such as the camera.
    virtual void lateFrame() { noteMissingHook(kLateFrameHook); }
    virtual void physicsStep() { noteMissingHook(kStepHook); }
    /// Records that this class has no such hook (for every later instance too).
    void noteMissingHook(HookBit hook);

    /// Calls onEnable or onDisable when the component's running state (awake,
    /// enabled, active, not being destroyed) differs from what it last heard.
    void syncEnabled();

    SceneObject* object_ = nullptr;
    HandleId handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableHeard_ = false;  // onEnable called, onDisable not yet
    bool destroying_ = false;
    bool started_ = false;
    bool removed_ = false;
    int liveSequences_ = 0;
    std::uint64_t order_ = 0;        // place in its scene's order (creation order)
    std::uint8_t listed_ = 0;        // HookBits: the scene's pass lists that hold it
    std::uint8_t lacksHooks_ = 0;    // HookBits: per-frame hooks its class does not override
    mutable const ComponentType* type_ = nullptr;
};

/// The per-frame hooks (Component::HookBit) found missing so far on the
/// component's class; an instance of a class met before starts with them.
std::uint8_t knownMissingHooks(const Component& c);

}  // namespace deeplight
