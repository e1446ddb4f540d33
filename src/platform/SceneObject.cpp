#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/ComponentType.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/Scene.h"

namespace deeplight {

ObjectRef::ObjectRef(const SceneObject* object) : id_(object ? object->handleId() : HandleId{}) {}

ObjectRef objectRefFromHandle(HandleId id) { return ObjectRef(static_cast<SceneObject*>(objectHandleTable().get(id))); }

Component* componentFromHandle(HandleId id) { return static_cast<Component*>(componentHandleTable().get(id)); }

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this), handle_(objectHandleTable().add(this)) {}

SceneObject::~SceneObject() { objectHandleTable().remove(handle_); }

void SceneObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    c.handle_ = componentHandleTable().add(&c);
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
    // It goes with its object: queued again, since the object's removal may
    // already have run in this pass (a second run only meets the newcomers).
    if (removing_) scene_->removalQueue_.push_back(handle_);
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->noteStructureChange();
    // Parents before children on the way up, as a designer reads the tree.
    if (now) scene_->activateComponentsOf(*this);
    else scene_->deactivateComponentsOf(*this);
    // A hook may have switched this object back: the children follow what it
    // is now, not what it was a moment ago.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void SceneObject::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isDescendantOf(*this)) return;  // would make a cycle
    if (newParent && newParent->scene_ != scene_) {
        // A tree lives in one scene: its removal, its scene's end and its
        // physics all go by the scene that owns the objects.
        scene_->engine().log().write("Cannot put '" + name_ + "' under '" + newParent->name_ +
                                     "': they belong to different scenes");
        return;
    }
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    detachFromParent();
    parent_ = newParent;
    scene_->noteStructureChange();
    if (newParent) newParent->children_.push_back(this);
    // Joining a tree that is being removed: it goes with it rather than
    // outlive its parent.
    if (newParent && newParent->removing_) scene_->markForRemoval(*this);
    if (keepWorldPose) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3(1, 1, 1);
        auto safeDiv = [](float v, float d) { return d != 0.0f ? v / d : v; };
        transform_.setLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    transform_.touch();
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (SceneObject* c : children_) {
        if (c->name_ == childName) return c;
    }
    return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

bool SceneObject::ask(std::string_view operation, const OpArg& arg) {
    if (!activeInHierarchy_ || removing_) return false;
    bool found = false;
    // By index: an operation may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // One in its last onDisable or onDestroy is already going.
        if (c->removed_ || c->destroying_) continue;
        const ComponentType* type = c->type();
        if (!type) continue;
        if (const OperationInfo* op = type->findOperation(operation)) {
            found = true;
            op->invoke(*c, arg);
            // Switched off or removed by the operation: the rest ignore it.
            if (removing_ || !activeInHierarchy_) break;
        }
    }
    return found;
}

}  // namespace deeplight
