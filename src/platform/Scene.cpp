#include "platform/Scene.h"

#include <algorithm>

#include "platform/ComponentType.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>(*this)) {
    // Room for what a level removes in one frame, so that picking something
    // up in play does not grow the queues.
    removalQueue_.reserve(kRemovalsReserved);
    componentRemovals_.reserve(kRemovalsReserved);
    delayedRemovals_.reserve(kRemovalsReserved);
}

Scene::~Scene() {
    tearingDown_ = true;
    // onDestroy handlers may remove or even make objects: repeat until empty.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (const auto& o : objects_) {
            if (!o->parent()) markForRemoval(*o);
        }
        flushRemovals();
    }
    // Handlers that keep making objects while the scene ends get no more
    // calls, but every handle still reads as none afterwards.
    for (Component* c : components_) {
        if (!c->removed_) {
            c->removed_ = true;
            componentHandleTable().remove(c->handle_);
        }
    }
    for (ComponentPassList* list : {&starts_, &frames_, &lateFrames_, &steps_}) list->clear();
    components_.clear();
    objects_.clear();
    physics_.reset();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) o.setParent(parent, false);
    return o;
}

void Scene::registerComponent(Component& component) {
    component.order_ = nextOrder_++;
    ++arrivals_;
    noteStructureChange();
    component.lacksHooks_ = knownMissingHooks(component);
    components_.push_back(&component);
    if (batchDepth_ > 0) {
        pendingAwake_.push_back(component.handleId());
        return;
    }
    if (!component.object().activeInHierarchy()) return;  // awoken when it becomes active
    wake(component);
}

void Scene::wake(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        ++c.object_->scene_->arrivals_;
        c.awake();
    }
    c.syncEnabled();
    c.object_->scene_->noteRunnable(c);
}

void Scene::noteRunnable(Component& c) {
    if (c.removed_) return;
    if (!c.started_) {
        if (c.awoken_) starts_.add(c);
        return;
    }
    frames_.add(c);
    lateFrames_.add(c);
    steps_.add(c);
}

std::size_t Scene::passEntries(Component::HookBit hook) const {
    switch (hook) {
        case Component::kStartHook: return starts_.size();
        case Component::kFrameHook: return frames_.size();
        case Component::kLateFrameHook: return lateFrames_.size();
        case Component::kStepHook: return steps_.size();
    }
    return 0;
}

void Scene::dropFromPasses(Component& c) {
    for (ComponentPassList* list : {&starts_, &frames_, &lateFrames_, &steps_}) list->drop(c);
}

void Scene::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // The pass lists reach their size as the new components start.
    // Twice: entries dropped in a pass and added again stand side by side until it ends.
    for (ComponentPassList* list : {&starts_, &frames_, &lateFrames_, &steps_}) list->reserve(2 * components_.size());
    // By index: awake() may make more objects.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = componentFromHandle(pendingAwake_[i]);
        if (!c || c->awoken_ || c->removed_ || !c->object().activeInHierarchy()) continue;
        wake(*c);
    }
    pendingAwake_.clear();
}

void Scene::activateComponentsOf(SceneObject& object) {
    auto& list = object.components_;
    // Woken earlier and switched off since: they run again from now on.
    for (const auto& c : list) noteRunnable(*c);
    if (batchDepth_ > 0) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Switched off again by a hook on the way: the rest wait for the next
        // activation rather than wake on an inactive object.
        if (!object.activeInHierarchy()) return;
        Component* c = list[i].get();
        if (!c->removed_) wake(*c);
    }
}

void Scene::deactivateComponentsOf(SceneObject& object) {
    auto& list = object.components_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->liveSequences_ > 0) engine_.sequences().stopAll(*c);
        c->syncEnabled();
    }
}

namespace {
/// What every per-frame pass requires (Component::isActiveAndEnabled, inline).
bool runs(const Component& c, const SceneObject& o) {
    return c.enabled() && o.activeInHierarchy() && !o.isBeingRemoved();
}
}  // namespace

void Scene::runStarts() {
    // No limit: what a start() makes and wakes starts in the same pass.
    starts_.run(UINT64_MAX, [this](Component& c) {
        if (c.started_ || c.removed_) return ComponentPassList::Visit::Drop;
        if (!runs(c, *c.object_)) return ComponentPassList::Visit::Drop;  // listed again when it may run
        c.started_ = true;
        ++arrivals_;
        c.start();
        noteRunnable(c);
        return ComponentPassList::Visit::Drop;
    });
}

template <class Call>
void Scene::runPass(ComponentPassList& list, Component::HookBit hook, std::uint64_t limit, Call call) {
    list.run(limit, [hook, &call](Component& c) {
        if ((c.lacksHooks_ & hook) || c.removed_ || !runs(c, *c.object_)) return ComponentPassList::Visit::Drop;
        call(c);
        // The base hook ran: the class has none, and no instance is visited again.
        return (c.lacksHooks_ & hook) ? ComponentPassList::Visit::Drop : ComponentPassList::Visit::Keep;
    });
}

void Scene::runPhysicsStepHandlers() {
    // What joins the scene during a pass waits for the next one.
    runPass(steps_, Component::kStepHook, nextOrder_, [](Component& c) { c.physicsStep(); });
}

void Scene::runFrameHandlers() {
    // Late frames go only to what the frame pass could have met.
    const std::uint64_t limit = nextOrder_;
    runPass(frames_, Component::kFrameHook, limit, [](Component& c) { c.frame(); });
    runPass(lateFrames_, Component::kLateFrameHook, limit, [](Component& c) { c.lateFrame(); });
}

void Scene::remove(SceneObject& object, float delaySec) {
    if (&object.scene() != this) {
        object.scene().remove(object, delaySec);
        return;
    }
    if (delaySec > 0.0f) {
        delayedRemovals_.push_back({object.handleId(), engine_.clock().time() + delaySec});
        return;
    }
    markForRemoval(object);
}

void Scene::markForRemoval(SceneObject& object) {
    if (object.removing_) return;
    if (object.scene_ != this) {
        // Moved to the persistent scene since the removal was asked for.
        object.scene_->markForRemoval(object);
        return;
    }
    object.removing_ = true;
    removalQueue_.push_back(object.handleId());
    for (SceneObject* child : object.children_) markForRemoval(*child);
}

void Scene::removeComponent(Component& component) {
    component.object_->scene_->componentRemovals_.push_back(component.handleId());
}

void Scene::destroyComponentNow(Component& c) {
    if (c.removed_) return;
    c.destroying_ = true;
    c.syncEnabled();
    if (c.awoken_) c.onDestroy();
    c.removed_ = true;
    componentHandleTable().remove(c.handle_);
}

void Scene::destroyObjectNow(SceneObject& object) {
    auto& list = object.components_;
    // All of them first: a hook of one must not switch another on again.
    for (const auto& c : list) c->destroying_ = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        c->destroying_ = true;  // one added by a hook on the way
        c->syncEnabled();
    }
    for (std::size_t i = 0; i < list.size(); ++i) destroyComponentNow(*list[i]);
}

void Scene::flushRemovals() {
    const double now = engine_.clock().time();
    for (std::size_t i = 0; i < delayedRemovals_.size();) {
        if (delayedRemovals_[i].dueGameTime <= now + 1e-6) {
            if (auto* o = static_cast<SceneObject*>(objectHandleTable().get(delayedRemovals_[i].object))) {
                markForRemoval(*o);
            }
            delayedRemovals_[i] = delayedRemovals_.back();
            delayedRemovals_.pop_back();
        } else {
            ++i;
        }
    }
    if (removalQueue_.empty() && componentRemovals_.empty()) return;
    noteStructureChange();

    // A scene frees only what it holds: what moved to the persistent scene
    // since it was asked for is removed there (its entries went with it).
    for (std::size_t i = 0; i < componentRemovals_.size(); ++i) {
        Component* c = componentFromHandle(componentRemovals_[i]);
        if (!c) continue;
        if (c->object_->scene_ == this) destroyComponentNow(*c);
        else c->object_->scene_->componentRemovals_.push_back(c->handle_);
    }
    componentRemovals_.clear();
    // onDestroy may ask for more removals: the queue grows while we walk it.
    for (std::size_t i = 0; i < removalQueue_.size(); ++i) {
        auto* o = static_cast<SceneObject*>(objectHandleTable().get(removalQueue_[i]));
        if (o && o->scene_ == this) destroyObjectNow(*o);
    }
    removalQueue_.clear();

    for (ComponentPassList* list : {&starts_, &frames_, &lateFrames_, &steps_}) list->dropRemoved();
    std::erase_if(components_, [](Component* c) { return c->removed_; });
    for (const auto& o : objects_) {
        if (o->removing_) o->detachFromParent();
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->removed_; });
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->removing_; });
}

SceneObject* Scene::find(std::string_view objectName) const {
    for (const auto& o : objects_) {
        if (o->name() == objectName && !o->removing_) return o.get();
    }
    return nullptr;
}

SceneObject* Scene::findActive(std::string_view objectName) const {
    for (const auto& o : objects_) {
        if (o->name() == objectName && o->activeInHierarchy() && !o->removing_) return o.get();
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->tag() == tag && o->activeInHierarchy() && !o->removing_) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_) {
        if (!o->parent()) out.push_back(o.get());
    }
    return out;
}

void Scene::copyTree(const SceneObject& from, SceneObject& to, std::vector<std::pair<const Component*, Component*>>& pairs,
                     RefRemap& remap) {
    remap.addObject(from.handleId(), to.handleId());
    to.setTag(from.tag());
    to.setLayer(from.layer());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    to.setActive(from.activeSelf());
    for (const auto& c : from.components_) {
        if (c->removed_) continue;
        const ComponentType* type = c->type();
        if (!type) {
            engine_.log().write("Cannot copy an unregistered component of '" + from.name() + "'");
            continue;
        }
        Component& copy = type->create(to);
        copy.enabled_ = c->enabled_;
        remap.addComponent(c->handleId(), copy.handleId());
        pairs.emplace_back(c.get(), &copy);
    }
    for (const SceneObject* child : from.children_) {
        if (child->removing_) continue;
        copyTree(*child, createObject(child->name(), &to), pairs, remap);
    }
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    beginBatch();
    // The copy joins its parent only once it is complete: under a parent
    // inside the original's tree it would otherwise be copied into itself
    // without end.
    SceneObject& root = createObject(original.name());
    std::vector<std::pair<const Component*, Component*>> pairs;
    RefRemap remap;
    copyTree(original, root, pairs, remap);
    for (auto& [from, to] : pairs) {
        for (const FieldInfo& f : from->type()->fields) f.copy(*from, *to, remap);
    }
    if (parent) root.setParent(parent, false);
    endBatch();
    return root;
}

SceneObject* Scene::instantiate(const TemplateId& id, SceneObject* parent) {
    const TemplateSource& source = engine_.templateSource();
    std::string error;
    SceneObject* made = source ? source(*this, id, parent, error) : nullptr;
    if (!made) {
        engine_.log().write("Cannot make template '" + id.name + "': " + (error.empty() ? "no template source" : error));
    }
    return made;
}

std::unique_ptr<SceneObject> Scene::releaseObject(SceneObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(it);
    noteStructureChange();
    std::erase_if(components_, [&](Component* c) { return &c->object() == &object; });
    for (const auto& c : owned->components_) dropFromPasses(*c);
    return owned;
}

void Scene::adoptObject(std::unique_ptr<SceneObject> object) {
    const Scene& from = *object->scene_;
    object->scene_ = this;
    noteStructureChange();
    // Removals asked for in the old scene happen here, when they are due;
    // a marked object would otherwise be freed here without its onDestroy.
    if (object->removing_) removalQueue_.push_back(object->handleId());
    for (const DelayedRemoval& d : from.delayedRemovals_) {
        if (d.object == object->handleId()) delayedRemovals_.push_back(d);
    }
    for (const auto& c : object->components_) {
        c->order_ = nextOrder_++;
        components_.push_back(c.get());
        noteRunnable(*c);
        // Destroyed, or being destroyed, in the old scene's removals under
        // way: this scene frees it, as it holds it now.
        if (c->destroying_) componentRemovals_.push_back(c->handleId());
    }
    objects_.push_back(std::move(object));
}

}  // namespace deeplight
