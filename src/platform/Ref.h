#pragma once
// Typed weak references to scene objects and components. Use these for every
// reference that outlives a frame; they read as none once the target is gone.
#include "platform/Handle.h"

namespace deeplight {

class SceneObject;
class Component;

/// Weak reference to a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* object);  // NOLINT: implicit on purpose, like a pointer
    /// The object, or nullptr once it has been removed.
    SceneObject* get() const { return static_cast<SceneObject*>(objectHandleTable().get(id_)); }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    HandleId id() const { return id_; }
    bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

private:
    HandleId id_;
};

/// Weak reference to a component of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) : id_(component ? component->handleId() : HandleId{}) {}  // NOLINT: implicit, like a pointer
    /// The component, or nullptr once it (or its object) has been removed.
    T* get() const { return static_cast<T*>(static_cast<Component*>(componentHandleTable().get(id_))); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    HandleId id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    void reset() { id_ = {}; }

private:
    HandleId id_;
};

}  // namespace deeplight
