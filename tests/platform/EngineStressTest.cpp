// Randomised stress of the engine core. "Chaos" components, from every hook
// and callback, make objects (with bodies, colliders, triggers, 3D boxes and
// hinges), remove them now or later, switch objects and components on and
// off, move objects between parents, copy trees, schedule and cancel work,
// start and stop timed sequences, ask by name, move trees to the persistent
// scene and ask for the scene to be loaded again. After every frame the test
// checks what must always hold:
//  - every component a scene lists, and every object reachable from its
//    roots, is live in the handle tables, in that scene, and linked both ways;
//  - each component's hooks come in a well-formed order: awake once, on an
//    active object; onEnable only after awake, onEnable and onDisable
//    alternating; start at most once, after awake, while running; frame,
//    lateFrame, physics step and contact calls only while started, enabled,
//    active and not being removed; onDestroy last, once, after onDisable;
//    the component freed by the end of the frame it was destroyed in;
//  - scheduled work of an object being removed never runs, nor does a
//    sequence after its object was deactivated or removed or its
//    component's sequences were stopped; asking by name reaches only
//    active objects that are not being removed, and finding by name or tag
//    never finds one being removed;
//  - handles of removed objects read as none forever after;
//  - once the scene unloads and the kept objects are removed, the handle
//    tables, the scheduler and the sequence runner are back at baseline.
// The seeds are fixed: a failure names its seed and frame, and the same run
// replays it alike (in a debugger, break on Harness::fault). The same run
// means the same tests before it in the process: handles are process-wide
// and contacts are served in handle order. DEEPLIGHT_STRESS_FRAMES sets the
// frames per seed for a long soak run (docs/engine.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/TriggerBox3D.h"

namespace deeplight {
namespace {

constexpr int kSeeds = 20;
constexpr int kFramesPerSeed = 200;  // the whole run stays quick under the sanitizers
constexpr int kStartingThings = 24;
constexpr std::size_t kMaxObjectsPerScene = 90;
constexpr std::size_t kMaxKeptObjects = 16;
constexpr int kMaxDepth = 3;              // chaos inside chaos inside chaos, no deeper
constexpr int kMaxActionsPerFrame = 400;  // keeps a seed's run short
constexpr std::size_t kDeadRefsKept = 400;
constexpr std::size_t kFaultsShown = 6;
constexpr float kArenaHalfWidth = 4.0f;
constexpr float kArenaHeight = 6.0f;
constexpr float kNormalFrameSec = 1.0f / 60.0f;

enum class Hook { Awake, Enable, Start, Frame, LateFrame, Step, Disable, Destroy, Contact, Scheduled, Asked, Sequence };

const char* hookName(Hook h) {
    switch (h) {
        case Hook::Awake: return "awake";
        case Hook::Enable: return "onEnable";
        case Hook::Start: return "start";
        case Hook::Frame: return "frame";
        case Hook::LateFrame: return "lateFrame";
        case Hook::Step: return "physicsStep";
        case Hook::Disable: return "onDisable";
        case Hook::Destroy: return "onDestroy";
        case Hook::Contact: return "contact";
        case Hook::Scheduled: return "scheduled op";
        case Hook::Asked: return "asked op";
        case Hook::Sequence: return "sequence";
    }
    return "?";
}

class Tracked;

/// What the test knows of one tracked component, kept after it is freed.
struct Life {
    Tracked* self = nullptr;
    bool awoken = false;
    bool enabled = false;  // onEnable heard, onDisable not yet
    bool started = false;
    bool destroyed = false;
    bool freed = false;
    unsigned stopEpoch = 0;  // bumped whenever its sequences are stopped
};

/// The run's shared state: random source, what was made, what went wrong.
struct Harness {
    std::mt19937 rng;
    std::vector<Life> lives;
    std::vector<std::string> faults;
    std::vector<ObjectRef> objects;      // everything made, pruned as it goes
    std::vector<ObjectRef> deadObjects;  // removed: must read as none forever
    struct AskedAway {
        Ref<Component> component;
        int frame;
    };
    std::vector<AskedAway> deadComponents;  // removal asked for: gone within a frame
    int seed = 0;
    int frame = 0;
    int depth = 0;
    int actionsThisFrame = 0;
    int serial = 0;
    bool quiet = false;  // no more chaos: the run is being wound down

    explicit Harness(int s) : rng(static_cast<unsigned>(s) * 2654435761u + 17u), seed(s) {}
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); }
    float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    void fault(std::string what) {
        faults.push_back("seed " + std::to_string(seed) + " frame " + std::to_string(frame) + ": " + std::move(what));
    }
    void remember(SceneObject& o) {
        objects.emplace_back(&o);
        for (SceneObject* child : o.children()) remember(*child);
    }
    /// A live object made during the run, or nullptr.
    SceneObject* anyObject() {
        for (int tries = 0; tries < 4 && !objects.empty(); ++tries) {
            const std::size_t i = static_cast<std::size_t>(below(static_cast<int>(objects.size())));
            if (SceneObject* o = objects[i].get()) return o;
            if (deadObjects.size() < kDeadRefsKept) deadObjects.push_back(objects[i]);
            objects[i] = objects.back();
            objects.pop_back();
        }
        return nullptr;
    }
};

Harness* gRun = nullptr;

/// A component whose every hook is checked against the lifecycle rules.
class Tracked : public Component {
public:
    Tracked() : id_(static_cast<int>(gRun->lives.size())) { gRun->lives.push_back({this}); }
    ~Tracked() override {
        Life& l = life();
        l.freed = true;
        l.self = nullptr;
    }

    void awake() override {
        note(Hook::Awake);
        act(0.3);
    }
    void onEnable() override {
        note(Hook::Enable);
        act(0.25);
    }
    void start() override {
        note(Hook::Start);
        act(0.3);
    }
    void frame() override {
        note(Hook::Frame);
        act(0.06);
    }
    void lateFrame() override {
        note(Hook::LateFrame);
        act(0.02);
    }
    void physicsStep() override {
        note(Hook::Step);
        act(0.03);
    }
    void onDisable() override {
        note(Hook::Disable);
        act(0.25);
    }
    void onDestroy() override {
        note(Hook::Destroy);
        act(0.15);
    }
    void onTriggerEnter(const Contact& c) override { heard(c, 0.3); }
    void onTriggerStay(const Contact& c) override { heard(c, 0.02); }
    void onTriggerExit(const Contact& c) override { heard(c, 0.3); }
    void onCollisionEnter(const Contact& c) override { heard(c, 0.3); }
    void onCollisionExit(const Contact& c) override { heard(c, 0.3); }
    void onTriggerEnter3D(const Contact& c) override { heard(c, 0.3); }
    void onTriggerExit3D(const Contact& c) override { heard(c, 0.3); }
    void onCollisionEnter3D(const Contact& c) override { heard(c, 0.3); }

    Life& life() const { return gRun->lives[static_cast<std::size_t>(id_)]; }
    int id() const { return id_; }

protected:
    void bad(Hook h, const char* what) {
        gRun->fault(std::string(typeName()) + " #" + std::to_string(id_) + " on '" + object().name() + "': " +
                    hookName(h) + " " + what);
    }
    void note(Hook h) {
        Life& l = life();
        if (l.destroyed) bad(h, "after onDestroy");
        const bool running = isActiveAndEnabled() && !object().isBeingRemoved();
        switch (h) {
            case Hook::Awake:
                if (l.awoken) bad(h, "twice");
                if (!object().activeInHierarchy()) bad(h, "on an inactive object");
                l.awoken = true;
                break;
            case Hook::Enable:
                if (!l.awoken) bad(h, "before awake");
                if (l.enabled) bad(h, "twice without onDisable");
                if (!enabled() || !object().activeInHierarchy()) bad(h, "while switched off");
                l.enabled = true;
                break;
            case Hook::Disable:
                if (!l.enabled) bad(h, "without onEnable");
                l.enabled = false;
                break;
            case Hook::Start:
                if (!l.awoken) bad(h, "before awake");
                if (l.started) bad(h, "twice");
                if (!l.enabled || !running) bad(h, "while not running");
                l.started = true;
                break;
            case Hook::Frame:
            case Hook::LateFrame:
            case Hook::Step:
            case Hook::Contact:
                if (!l.started) bad(h, "before start");
                if (!l.enabled || !running) bad(h, "while not running");
                break;
            case Hook::Destroy:
                if (!l.awoken) bad(h, "without awake");
                if (l.enabled) bad(h, "before onDisable");
                l.destroyed = true;
                break;
            case Hook::Scheduled:
                if (object().isBeingRemoved()) bad(h, "of an object being removed");
                break;
            case Hook::Asked:
            case Hook::Sequence:
                if (!object().activeInHierarchy()) bad(h, "on an inactive object");
                if (object().isBeingRemoved()) bad(h, "on an object being removed");
                break;
        }
    }
    void heard(const Contact& c, double p) {
        note(Hook::Contact);
        if (c.other && objectHandleTable().get(c.other->handleId()) != c.other) bad(Hook::Contact, "names a dead object");
        if (c.otherCollider && componentHandleTable().get(c.otherCollider->handleId()) != c.otherCollider) {
            bad(Hook::Contact, "names a dead collider");
        }
        act(p);
    }
    virtual const char* typeName() const = 0;
    virtual void act(double) {}

private:
    int id_;
};

/// Counts its object's deactivations, so sequences can tell they should be over.
class Watch : public Tracked {
public:
    int disables = 0;
    void onDisable() override {
        Tracked::onDisable();
        ++disables;
    }

protected:
    const char* typeName() const override { return "Watch"; }
};

class Chaos;
SceneObject& makeThing(Scene& scene, SceneObject* parent);

/// Does random things to the engine from wherever it is called.
class Chaos : public Tracked {
public:
    int mood = 0;      ///< copied with templates
    ObjectRef buddy;   ///< a reference that template copies remap

    void Poke() {
        note(Hook::Asked);
        act(0.3);
    }
    void Tick() {
        note(Hook::Scheduled);
        act(0.3);
    }
    static void describe(TypeBuilder<Chaos>& t) {
        t.field("mood", &Chaos::mood).field("buddy", &Chaos::buddy).operation("Poke", &Chaos::Poke).operation("Tick",
                                                                                                              &Chaos::Tick);
    }

protected:
    const char* typeName() const override { return "Chaos"; }

    void act(double p) override {
        Harness& h = *gRun;
        if (h.quiet || h.depth >= kMaxDepth || h.actionsThisFrame >= kMaxActionsPerFrame || !h.chance(p)) return;
        ++h.depth;
        const int n = 1 + h.below(2);
        for (int i = 0; i < n; ++i) {
            ++h.actionsThisFrame;
            doOne();
        }
        --h.depth;
    }

private:
    static Chaos* chaosOn(SceneObject* o) {
        if (!o) return nullptr;
        std::vector<Chaos*> all;
        o->getComponents(all);
        return all.empty() ? nullptr : all[static_cast<std::size_t>(gRun->below(static_cast<int>(all.size())))];
    }

    /// A component of the object other than its watch, or nullptr.
    static Component* someComponent(SceneObject* o) {
        if (!o || o->components().empty()) return nullptr;
        Component* c = o->components()[static_cast<std::size_t>(gRun->below(static_cast<int>(o->components().size())))].get();
        return dynamic_cast<Watch*>(c) ? nullptr : c;
    }

    void stopSequencesOf(Chaos& c) {
        ++c.life().stopEpoch;
        c.stopAllSequences();
    }

    /// Waits of one random kind; after each it checks it should still be running.
    Sequence wander(int steps, int waitKind, unsigned stopEpoch, int watchDisables) {
        note(Hook::Sequence);
        for (int i = 0; i < steps; ++i) {
            switch (waitKind) {
                case 0: co_await nextFrame(); break;
                case 1: co_await waitGame(gRun->between(0.0f, 0.3f)); break;
                case 2: co_await waitReal(gRun->between(0.0f, 0.3f)); break;
                default:
                    co_await waitUntil([this] {
                        note(Hook::Sequence);
                        act(0.1);
                        return gRun->chance(0.4);
                    });
                    break;
            }
            note(Hook::Sequence);
            if (life().stopEpoch != stopEpoch) bad(Hook::Sequence, "resumed after its sequences were stopped");
            if (const Watch* w = object().getComponent<Watch>(); w && w->disables != watchDisables) {
                bad(Hook::Sequence, "resumed after its object was deactivated");
            }
            act(0.5);
        }
    }

    void startWandering() {
        const Watch* w = object().getComponent<Watch>();
        startSequence(wander(1 + gRun->below(4), gRun->below(4), life().stopEpoch, w ? w->disables : 0));
    }

    void doOne() {
        Harness& h = *gRun;
        Scene& here = scene();
        // One draw picks the action; its weight is the number of its cases.
        switch (h.below(24)) {
            case 0:
            case 1: makeMore(here); break;
            case 2:
                if (SceneObject* o = h.anyObject()) o->scene().remove(*o);
                break;
            case 3:
                if (SceneObject* o = h.anyObject()) here.remove(*o, h.between(0.0f, 0.5f));
                break;
            case 4:
                if (h.chance(0.3)) here.remove(object());
                break;
            case 5:
            case 6:
                if (SceneObject* o = h.anyObject()) o->setActive(!o->activeSelf());
                break;
            case 7:
                if (Component* c = someComponent(h.anyObject())) c->setEnabled(!c->enabled());
                break;
            case 8:
                if (SceneObject* o = h.anyObject()) o->setParent(h.chance(0.2) ? nullptr : h.anyObject(), h.chance(0.5));
                break;
            case 9: scheduleOwnTick(); break;
            case 10: cancelSomeTicks(); break;
            case 11:
            case 12: startWandering(); break;
            case 13:
                if (h.chance(0.5)) stopSequencesOf(*this);
                else if (Chaos* c = chaosOn(h.anyObject())) stopSequencesOf(*c);
                break;
            case 14:
                if (SceneObject* o = h.anyObject()) o->ask("Poke");
                break;
            case 15: copySomeTree(here); break;
            case 16: addOrRemoveComponent(); break;
            case 17:
                if (h.chance(0.04)) engine().scenes().reload();
                break;
            case 18: query(here); break;
            case 19: nudge(h.anyObject()); break;
            case 20: toggleFoundObject(here); break;
            case 21: keepSomeTree(); break;
            case 22:
                if (h.chance(0.1)) engine().clock().setTimeScale(h.chance(0.3) ? 0.0f : h.chance(0.5) ? 0.5f : 1.0f);
                break;
            default: scheduleSomeTick(); break;
        }
    }

    void makeMore(Scene& here) {
        Harness& h = *gRun;
        if (here.objectCount() < kMaxObjectsPerScene) h.remember(makeThing(here, h.chance(0.3) ? h.anyObject() : nullptr));
    }

    void scheduleOwnTick() {
        Harness& h = *gRun;
        if (h.chance(0.5)) schedule("Tick", h.between(0.0f, 0.4f));
        else scheduleRepeating("Tick", h.between(0.0f, 0.2f), h.chance(0.2) ? 0.0f : h.between(0.0f, 0.1f));
    }

    void scheduleSomeTick() {
        Harness& h = *gRun;
        if (Chaos* c = chaosOn(h.anyObject())) {
            if (h.chance(0.5)) c->schedule("Tick", h.between(0.0f, 0.2f));
            else c->scheduleRepeating("Tick", 0.0f, h.between(0.01f, 0.1f));
        }
    }

    void cancelSomeTicks() {
        Harness& h = *gRun;
        if (Chaos* c = chaosOn(h.anyObject())) {
            if (h.chance(0.5)) c->cancelScheduled("Tick");
            else c->cancelAllScheduled();
            (void)c->isScheduled("Tick");  // reads the entries a cancel has only marked
        }
    }

    void copySomeTree(Scene& here) {
        Harness& h = *gRun;
        SceneObject* o = h.anyObject();
        if (!o || here.objectCount() >= kMaxObjectsPerScene) return;
        // Sometimes under the original itself or one of its children.
        SceneObject* parent = h.chance(0.3) ? o : h.chance(0.3) ? h.anyObject() : nullptr;
        if (parent && h.chance(0.5) && !parent->children().empty()) parent = parent->children().front();
        h.remember(here.instantiate(*o, parent));
    }

    void addOrRemoveComponent() {
        Harness& h = *gRun;
        SceneObject* o = h.anyObject();
        if (!o) return;
        if (h.chance(0.5)) {
            o->addComponent<Chaos>().buddy = h.anyObject();
        } else if (Component* c = someComponent(o)) {
            if (h.deadComponents.size() < kDeadRefsKept) h.deadComponents.push_back({Ref<Component>(c), h.frame});
            o->scene().removeComponent(*c);
        }
    }

    void toggleFoundObject(Scene& here) {
        Harness& h = *gRun;
        if (SceneObject* o = h.chance(0.5) ? here.findActive("crate") : here.findWithTag("Ghost")) {
            if (o->isBeingRemoved()) h.fault("found '" + o->name() + "' by name or tag while it is being removed");
            o->setActive(!o->activeSelf());
        }
    }

    void keepSomeTree() {
        Harness& h = *gRun;
        SceneObject* o = h.anyObject();
        if (!o || !h.chance(0.15) || engine().scenes().persistent().objectCount() >= kMaxKeptObjects) return;
        SceneObject* root = o;
        while (root->parent()) root = root->parent();
        engine().scenes().keepAcrossScenes(*root);
    }

    void query(Scene& here) {
        Harness& h = *gRun;
        PhysicsWorld& w = here.physics();
        const Vec2 at{h.between(-kArenaHalfWidth, kArenaHalfWidth), h.between(0.0f, kArenaHeight)};
        if (h.chance(0.5)) {
            const RayHit hit = w.rayCast(at, {h.between(-1.0f, 1.0f), -1.0f}, 10.0f, kAllLayers, h.chance(0.5));
            if (hit.object && hit.object->isBeingRemoved()) gRun->fault("ray cast found an object being removed");
            if (hit.object && h.chance(0.2)) hit.object->setActive(false);
        } else {
            std::vector<Collider*> found;
            w.overlapCircleAll(at, h.between(0.1f, 2.0f), kAllLayers, found, h.chance(0.5));
            for (Collider* c : found) {
                if (componentHandleTable().get(c->handleId()) != c) gRun->fault("overlap found a dead collider");
            }
            if (!found.empty() && h.chance(0.3)) found.front()->setEnabled(false);
        }
    }

    void nudge(SceneObject* o) {
        if (!o) return;
        Harness& h = *gRun;
        switch (h.below(5)) {
            case 0: o->transform().setPosition({h.between(-kArenaHalfWidth, kArenaHalfWidth), h.between(0.0f, kArenaHeight), 0}); break;
            case 1:
                if (auto* b = o->getComponent<PhysicsBody>()) b->setVelocity({h.between(-5.0f, 5.0f), h.between(-2.0f, 8.0f)});
                break;
            case 2: o->setLayer(h.below(3)); break;
            case 3:
                if (auto* c = o->getComponent<Collider>()) c->setTrigger(!c->isTrigger());
                break;
            default:
                if (auto* b = o->getComponent<BoxCollider>()) b->setSize({h.between(0.2f, 2.0f), h.between(0.2f, 2.0f)});
                else if (auto* body = o->getComponent<PhysicsBody>()) body->setBodyType(static_cast<BodyType>(h.below(3)));
                break;
        }
    }
};

void addCollider(SceneObject& o) {
    Harness& h = *gRun;
    Collider* c = nullptr;
    switch (h.below(3)) {
        case 0: {
            auto& box = o.addComponent<BoxCollider>();
            box.setSize({h.between(0.3f, 1.5f), h.between(0.3f, 1.5f)});
            c = &box;
            break;
        }
        case 1: {
            auto& circle = o.addComponent<CircleCollider>();
            circle.setRadius(h.between(0.2f, 0.8f));
            c = &circle;
            break;
        }
        default: {
            // Concave: split into pieces that still make one collider.
            auto& poly = o.addComponent<PolygonCollider>();
            poly.setPoints({{-0.6f, -0.5f}, {0.6f, -0.5f}, {0.6f, 0.5f}, {0.0f, 0.0f}, {-0.6f, 0.5f}});
            c = &poly;
            break;
        }
    }
    c->setTrigger(h.chance(0.3));
}

/// A random thing: a watch first, then physics of some kind, then chaos.
SceneObject& makeThing(Scene& scene, SceneObject* parent) {
    Harness& h = *gRun;
    static const char* const kNames[] = {"thing", "crate", "ghost", "lamp"};
    SceneObject& o = scene.createObject(kNames[h.below(4)], parent);
    o.setTag(h.chance(0.3) ? "Ghost" : "Untagged");
    o.setLayer(h.below(3));
    o.transform().setPosition({h.between(-kArenaHalfWidth, kArenaHalfWidth), h.between(0.0f, kArenaHeight), 0});
    o.addComponent<Watch>();
    switch (h.below(10)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            auto& body = o.addComponent<PhysicsBody>();
            body.setBodyType(h.chance(0.7) ? BodyType::Dynamic : h.chance(0.5) ? BodyType::Kinematic : BodyType::Static);
            addCollider(o);
            break;
        }
        case 4: {
            // A hitbox on a child riding the parent's body.
            o.addComponent<PhysicsBody>();
            SceneObject& child = scene.createObject("hitbox", &o);
            child.addComponent<Watch>();
            addCollider(child);
            if (h.chance(0.7)) child.addComponent<Chaos>();
            break;
        }
        case 5:
        case 6: addCollider(o); break;
        case 7: o.addComponent<TriggerBox3D>().setTrigger(h.chance(0.7)); break;
        case 8: break;
        default: {
            o.addComponent<PhysicsBody>();
            addCollider(o);
            auto& hinge = o.addComponent<HingeJoint>();
            if (SceneObject* other = h.anyObject()) hinge.setConnectedBody(other->getComponent<PhysicsBody>());
            break;
        }
    }
    if (h.chance(0.85)) o.addComponent<Chaos>().buddy = h.anyObject();
    if (h.chance(0.2)) o.addComponent<Chaos>();
    return o;
}

bool buildChaosScene(Scene& scene) {
    SceneObject& floor = scene.createObject("floor");
    floor.addComponent<Watch>();
    floor.transform().setPosition({0, -1, 0});
    floor.addComponent<BoxCollider>().setSize({3 * kArenaHalfWidth, 1});
    gRun->remember(floor);
    for (int i = 0; i < kStartingThings; ++i) gRun->remember(makeThing(scene, i % 5 == 4 ? gRun->anyObject() : nullptr));
    return true;
}

/// Walks an object and its descendants; counts them.
std::size_t checkTree(const Scene& scene, const SceneObject& o, int depth) {
    Harness& h = *gRun;
    if (objectHandleTable().get(o.handleId()) != &o) h.fault("an object in the tree of '" + scene.name() + "' is not live");
    if (&o.scene() != &scene) h.fault("object '" + o.name() + "' is in the tree of another scene");
    if (depth > 200) {
        h.fault("the parent links of '" + o.name() + "' make a cycle");
        return 0;
    }
    for (const auto& c : o.components()) {
        if (componentHandleTable().get(c->handleId()) != c.get()) {
            h.fault("object '" + o.name() + "' of scene '" + scene.name() + "'" +
                    (o.isBeingRemoved() ? " (being removed)" : "") + " keeps a dead component");
        }
        if (&c->object() != &o) h.fault("a component of '" + o.name() + "' names another object");
    }
    std::size_t count = 1;
    for (const SceneObject* child : o.children()) {
        if (child->parent() != &o) h.fault("a child of '" + o.name() + "' names another parent");
        count += checkTree(scene, *child, depth + 1);
    }
    return count;
}

void checkScene(const Scene& scene) {
    Harness& h = *gRun;
    std::size_t reached = 0;
    for (const SceneObject* root : scene.roots()) reached += checkTree(scene, *root, 0);
    if (reached != scene.objectCount()) {
        h.fault("scene '" + scene.name() + "' holds " + std::to_string(scene.objectCount()) + " objects but " +
                std::to_string(reached) + " are reachable from its roots");
    }
    for (const Component* c : scene.components()) {
        if (componentHandleTable().get(c->handleId()) != c) h.fault("scene '" + scene.name() + "' lists a dead component");
        else if (&c->object().scene() != &scene) h.fault("scene '" + scene.name() + "' lists another scene's component");
        else if (objectHandleTable().get(c->object().handleId()) != &c->object()) h.fault("a listed component's object is dead");
    }
}

void checkAfterFrame(Engine& engine) {
    Harness& h = *gRun;
    if (Scene* s = engine.activeScene()) checkScene(*s);
    checkScene(engine.scenes().persistent());
    for (std::size_t i = 0; i < h.lives.size(); ++i) {
        const Life& l = h.lives[i];
        if (l.freed) continue;
        if (l.destroyed) h.fault("component #" + std::to_string(i) + " was destroyed but is still allocated");
        else if (componentHandleTable().get(l.self->handleId()) != l.self) h.fault("component #" + std::to_string(i) + " lost its handle");
    }
    for (const ObjectRef& r : h.deadObjects) {
        if (r.get()) h.fault("a removed object's handle reads as live again");
    }
    for (const Harness::AskedAway& r : h.deadComponents) {
        // Gone by the end of the frame after the one that asked (a request
        // made by an onDestroy during the removals waits for the next), and for good.
        if (r.frame < h.frame && r.component.get()) h.fault("a removed component's handle still reads as live");
    }
}

std::string firstFaults(const std::vector<std::string>& faults) {
    std::string out;
    for (std::size_t i = 0; i < faults.size() && i < kFaultsShown; ++i) out += faults[i] + "\n";
    if (faults.size() > kFaultsShown) out += "... and " + std::to_string(faults.size() - kFaultsShown) + " more\n";
    return out;
}

/// Frames per seed: DEEPLIGHT_STRESS_FRAMES when set (a soak run), else the short CI run.
int framesPerSeed() {
    const char* text = std::getenv("DEEPLIGHT_STRESS_FRAMES");
    if (!text) return kFramesPerSeed;
    int frames = 0;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [stop, error] = std::from_chars(text, end, frames);
    if (error != std::errc() || stop != end || frames <= 0) {
        ADD_FAILURE() << "DEEPLIGHT_STRESS_FRAMES must be a positive whole number of frames, not '" << text << "'";
        return 0;
    }
    return frames;
}

float frameTime(Harness& h) {
    if (h.chance(0.02)) return 0.4f;  // a stall: cut to 0.25 s, physics catches up 8 steps
    if (h.chance(0.1)) return 0.05f;
    return kNormalFrameSec;
}

class EngineStressTest : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        registerPhysicsTypes(ComponentRegistry::global());
        ComponentRegistry::global().add<Chaos>("StressChaos");
        ComponentRegistry::global().add<Watch>("StressWatch");
    }
};

/// The chaos, frame by frame, up to the first frame that broke a rule.
void runChaos(Engine& engine, Harness& run) {
    engine.scenes().registerScene("chaos", [](Scene& s, std::string&) { return buildChaosScene(s); });
    engine.scenes().load("chaos");
    const int frames = framesPerSeed();
    for (run.frame = 0; run.frame < frames; ++run.frame) {
        run.actionsThisFrame = 0;
        engine.advanceFrame(frameTime(run));
        checkAfterFrame(engine);
        ASSERT_TRUE(run.faults.empty()) << firstFaults(run.faults);
    }
}

/// No more chaos: the scene goes, then what was kept.
void windDown(Engine& engine, Harness& run) {
    run.quiet = true;
    engine.clock().setTimeScale(1.0f);
    engine.scenes().registerScene("empty", [](Scene&, std::string&) { return true; });
    engine.scenes().load("empty");
    engine.advanceFrame(kNormalFrameSec);
    Scene& kept = engine.scenes().persistent();
    for (SceneObject* root : kept.roots()) kept.remove(*root);
    for (int i = 0; i < 3; ++i) engine.advanceFrame(kNormalFrameSec);
    checkAfterFrame(engine);
}

TEST_P(EngineStressTest, ChaosKeepsTheEngineConsistent) {
    Harness run(GetParam());
    gRun = &run;
    const std::size_t objectsBefore = objectHandleTable().liveCount();
    const std::size_t componentsBefore = componentHandleTable().liveCount();
    {
        EngineConfig config;
        config.echoLog = false;
        Engine engine(config);
        // Declared after the engine, so it ends first: an engine that ends
        // early (a failed check) tears down without more chaos.
        struct Hush {
            ~Hush() { gRun->quiet = true; }
        } hush;
        runChaos(engine, run);
        if (HasFatalFailure()) return;
        windDown(engine, run);
        EXPECT_TRUE(run.faults.empty()) << firstFaults(run.faults);
        EXPECT_EQ(engine.scenes().persistent().objectCount(), 0u);
        EXPECT_EQ(objectHandleTable().liveCount(), objectsBefore);
        EXPECT_EQ(componentHandleTable().liveCount(), componentsBefore);
        EXPECT_EQ(engine.scheduler().size(), 0u) << "work of removed owners is dropped";
        EXPECT_EQ(engine.sequences().size(), 0u) << "sequences of removed owners are dropped";
    }
    EXPECT_EQ(objectHandleTable().liveCount(), objectsBefore);
    EXPECT_EQ(componentHandleTable().liveCount(), componentsBefore);
    for (const Life& l : run.lives) EXPECT_TRUE(l.freed);
    gRun = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Seeds, EngineStressTest, ::testing::Range(1, kSeeds + 1));

}  // namespace
}  // namespace deeplight
