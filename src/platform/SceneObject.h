#pragma once
// A scene object: name, tag, layer, active switch, parent and children, a
// transform and components. Objects belong to their scene and are made and
// removed through it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/OpArg.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace deeplight {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics and drawing layer, 0-31 (names in content/layers.json).
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The object's own switch.
    bool activeSelf() const { return activeSelf_; }
    /// Active only when it and every ancestor are switched on.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    SceneObject* parent() const { return parent_; }
    /// Moves the object under `newParent` (nullptr: to the scene root). With
    /// `keepWorldPose` its world position, rotation and scale stay as they were.
    /// A parent in another scene is refused with a log line; under a parent
    /// being removed the object is removed with it.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    /// A direct child by name, or nullptr.
    SceneObject* findChild(std::string_view childName) const;
    /// A descendant by a '/'-separated path of names ("Panel/Text").
    SceneObject* findPath(std::string_view path) const;
    /// Room for `n` children, for an object that takes others on in play (a
    /// moving platform its riders) without growing its list then.
    void reserveChildren(std::size_t n) { children_.reserve(n); }
    bool isDescendantOf(const SceneObject& ancestor) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    HandleId handleId() const { return handle_; }
    /// True from the moment removal was asked until the object is gone.
    bool isBeingRemoved() const { return removing_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// The first component of class T (or derived from it), or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!c->removed_) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed_) out.push_back(t);
        }
    }
    /// Searches this object, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (SceneObject* child : children_) {
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    /// Searches this object, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Asks every component of the object for the named operation; an object
    /// without it ignores the request. Inactive objects ignore it too, and so
    /// do components being removed.
    /// Returns whether some component had the operation.
    bool ask(std::string_view operation, const OpArg& arg = {});

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void detachFromParent();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removing_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    HandleId handle_;
};

template <class T>
T* findComponentOn(SceneObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace deeplight
