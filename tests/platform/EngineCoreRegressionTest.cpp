// Faults of the engine core found by the randomised stress test
// (EngineStressTest), each kept small here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Sequence.h"
#include "platform/physics/TriggerBox3D.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

int gShotsFired = 0;

struct Marker : Component {
    int value = 0;
    int steps = 0;
    void Fire() { ++gShotsFired; }
    Sequence count() {
        ++steps;
        co_await nextFrame();
        ++steps;
    }
    /// Counts into `tally`, which outlives the component.
    Sequence countAfter(std::function<bool()> condition, int& tally) {
        co_await waitUntil(std::move(condition));
        ++tally;
    }
    static void describe(TypeBuilder<Marker>& t) { t.field("value", &Marker::value).operation("Fire", &Marker::Fire); }
};

/// Answers "Hit"; the first one hit may switch its object off.
struct Target : Component {
    int hits = 0;
    bool deactivateWhenHit = false;
    std::function<void(Target&)> whenDisabled, whenDestroyed;
    void Hit() {
        ++hits;
        if (deactivateWhenHit) object().setActive(false);
    }
    void onDisable() override {
        if (whenDisabled) whenDisabled(*this);
    }
    void onDestroy() override {
        if (whenDestroyed) whenDestroyed(*this);
    }
    static void describe(TypeBuilder<Target>& t) { t.operation("Hit", &Target::Hit); }
};

/// Writes down its hooks and runs what a test hands it from some of them.
struct Scripted : Component {
    Scripted(std::vector<std::string>& sink, std::string name) : log(&sink), label(std::move(name)) {}
    std::vector<std::string>* log;
    std::string label;
    std::function<void(Scripted&)> whenAwake, whenEnabled, whenDisabled, whenDestroyed;
    void note(const char* hook) { log->push_back(label + "." + hook); }
    void awake() override {
        note("awake");
        if (whenAwake) whenAwake(*this);
    }
    void onEnable() override {
        note("enable");
        if (whenEnabled) whenEnabled(*this);
    }
    void onDisable() override {
        note("disable");
        if (whenDisabled) whenDisabled(*this);
    }
    void onDestroy() override {
        note("destroy");
        if (whenDestroyed) whenDestroyed(*this);
    }
};

using Calls = std::vector<std::string>;

class EngineCoreRegressionTest : public test::SceneFixture {
protected:
    EngineCoreRegressionTest() {
        ComponentRegistry::global().add<Marker>("RegressionMarker");
        ComponentRegistry::global().add<Target>("RegressionTarget");
    }
    Scripted& scripted(SceneObject& o, std::string label) { return o.addComponent<Scripted>(calls, std::move(label)); }
    Calls calls;
};

TEST_F(EngineCoreRegressionTest, CopyUnderTheOriginalOrItsChildCopiesTheTreeOnce) {
    // It used to copy the copy into itself until the stack overflowed.
    SceneObject& spawner = make("spawner");
    spawner.addComponent<Marker>().value = 7;
    SceneObject& slot = make("slot", &spawner);

    SceneObject& underItself = scene().instantiate(spawner, &spawner);
    EXPECT_EQ(underItself.parent(), &spawner);
    ASSERT_EQ(underItself.children().size(), 1u) << "only the original's child is copied";
    EXPECT_EQ(underItself.children()[0]->name(), "slot");
    EXPECT_EQ(underItself.getComponent<Marker>()->value, 7);

    SceneObject& underChild = scene().instantiate(spawner, &slot);
    EXPECT_EQ(underChild.parent(), &slot);
    // The original now holds slot and the first copy (with its slot): the
    // second copy has those three below its root.
    EXPECT_EQ(underChild.children().size(), 2u);
    EXPECT_EQ(scene().objectCount(), 2u + 2u + 4u);
}

TEST_F(EngineCoreRegressionTest, SequenceStartedOnAnObjectBeingRemovedDoesNotRun) {
    // It used to run up to its first wait on an object the game had removed.
    SceneObject& doomed = make("doomed");
    auto& marker = doomed.addComponent<Marker>();
    scene().remove(doomed);
    marker.startSequence(marker.count());
    EXPECT_EQ(marker.steps, 0);
    EXPECT_EQ(engine().sequences().size(), 0u);
}

TEST_F(EngineCoreRegressionTest, SequenceStartedByAComponentBeingRemovedDoesNotRun) {
    // Started from onDisable or onDestroy of a component removed on its own
    // (its object stays), it used to run its first steps after onDestroy.
    SceneObject& o = make("o");
    auto& marker = o.addComponent<Marker>();
    Scripted& s = scripted(o, "s");
    s.whenDisabled = [&marker](Scripted& self) {
        self.startSequence(marker.count());  // a sequence of the component going
    };
    s.whenDestroyed = s.whenDisabled;
    scene().removeComponent(s);
    step(1);
    EXPECT_EQ(marker.steps, 0);
    EXPECT_EQ(engine().sequences().size(), 0u);
}

TEST_F(EngineCoreRegressionTest, SequenceEndedByItsOwnWaitConditionDoesNotResume) {
    // A waitUntil condition that stopped its sequence, or switched its object
    // off, and then answered true used to have the sequence go on.
    struct Case {
        const char* what;
        std::function<void(Marker&)> act;
    };
    const std::vector<Case> cases = {
        {"stops the sequences", [](Marker& m) { m.stopAllSequences(); }},
        {"switches the object off", [](Marker& m) { m.object().setActive(false); }},
        {"removes the object", [](Marker& m) { m.scene().remove(m.object()); }},
    };
    for (const Case& c : cases) {
        auto& marker = make("o").addComponent<Marker>();
        int resumed = 0;
        marker.startSequence(marker.countAfter(
            [&marker, &c] {
                c.act(marker);
                return true;
            },
            resumed));
        step(2);
        EXPECT_EQ(resumed, 0) << c.what;
        EXPECT_EQ(engine().sequences().size(), 0u) << c.what;
    }
}

TEST_F(EngineCoreRegressionTest, ParentInAnotherSceneIsRefused) {
    // A kept object under an object of the active scene used to be destroyed
    // with that scene while the persistent scene still held it, its parent
    // link dangling.
    SceneObject& kept = make("kept");
    engine().scenes().keepAcrossScenes(kept);
    SceneObject& local = make("local");
    kept.setParent(&local);
    EXPECT_EQ(kept.parent(), nullptr);
    SceneObject& localChild = make("child", &kept);
    EXPECT_EQ(localChild.parent(), nullptr);
    EXPECT_TRUE(kept.children().empty());

    ObjectRef keptRef(&kept);
    engine().scenes().load("test");
    step(2);
    ASSERT_TRUE(keptRef) << "the kept object outlives the scene";
    EXPECT_EQ(engine().scenes().persistent().objectCount(), 1u);
}

TEST_F(EngineCoreRegressionTest, SwitchesInsideHooksKeepOnEnableAndOnDisablePaired) {
    // Each used to give an onDisable without onEnable, or a second onEnable
    // or onDisable in a row.
    struct Case {
        const char* what;
        std::function<void(Scripted&)> Scripted::*hook;
        std::function<void(Scripted&)> act;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"switching itself off in awake", &Scripted::whenAwake, [](Scripted& s) { s.setEnabled(false); },
         {"a.awake", "a.destroy"}},
        {"switching itself on in awake", &Scripted::whenAwake,
         [](Scripted& s) {
             s.setEnabled(false);
             s.setEnabled(true);
         },
         {"a.awake", "a.enable", "a.disable", "a.destroy"}},
        {"deactivating its object in awake", &Scripted::whenAwake, [](Scripted& s) { s.object().setActive(false); },
         {"a.awake", "a.destroy"}},
        {"deactivating its object while it is destroyed", &Scripted::whenDisabled,
         [](Scripted& s) { s.object().setActive(false); }, {"a.awake", "a.enable", "a.disable", "a.destroy"}},
        {"switching itself on again while it is destroyed", &Scripted::whenDisabled,
         [](Scripted& s) {
             s.setEnabled(false);
             s.setEnabled(true);
         },
         {"a.awake", "a.enable", "a.disable", "a.destroy"}},
        {"deactivating its object in onDestroy", &Scripted::whenDestroyed,
         [](Scripted& s) { s.object().setActive(false); }, {"a.awake", "a.enable", "a.disable", "a.destroy"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        SceneObject& o = make("o");
        o.setActive(false);
        scripted(o, "a").*(c.hook) = c.act;
        o.setActive(true);
        scene().remove(o);
        step(1);
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

TEST_F(EngineCoreRegressionTest, HookThatSwitchesItsObjectBackStopsTheSwitchOnTheWay) {
    // A hook that switched its object back used to leave the switch going
    // on: the later components were awoken on an inactive object, and the
    // children followed the first switch, active under an inactive parent or
    // inactive under an active one.
    struct Case {
        const char* what;
        std::function<void(Scripted&)> Scripted::*hook;
        bool switchTo;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"awake switches it off", &Scripted::whenAwake, true, {"a.awake"}},
        {"onEnable switches it off", &Scripted::whenEnabled, true, {"a.awake", "a.enable", "a.disable"}},
        {"onDisable switches it on", &Scripted::whenDisabled, false, {"a.disable", "a.enable"}},
    };
    for (const Case& c : cases) {
        SceneObject& o = make("o");
        SceneObject& child = make("child", &o);
        o.setActive(!c.switchTo);
        Scripted& a = scripted(o, "a");
        scripted(o, "b");
        scripted(child, "c");
        a.*(c.hook) = [&o, &c](Scripted& self) {
            self.*(c.hook) = nullptr;  // once
            o.setActive(!c.switchTo);
        };
        calls.clear();
        o.setActive(c.switchTo);
        EXPECT_EQ(calls, c.expected) << c.what;
        EXPECT_EQ(child.activeInHierarchy(), o.activeInHierarchy()) << c.what;
        scene().remove(o);
        step(1);
    }
}

TEST_F(EngineCoreRegressionTest, DeactivationFromAnotherComponentsOnDestroyGivesOneOnDisable) {
    // Removing an object whose first component switches the object off in
    // onDestroy used to give the second component its onDisable twice.
    SceneObject& o = make("o");
    scripted(o, "a").whenDestroyed = [](Scripted& s) { s.object().setActive(false); };
    scripted(o, "b");
    calls.clear();
    scene().remove(o);
    step(1);
    EXPECT_EQ(calls, (Calls{"a.disable", "b.disable", "a.destroy", "b.destroy"}));
}

TEST_F(EngineCoreRegressionTest, ComponentAddedAfterItsObjectsRemovalRanGoesWithIt) {
    // Added from a later onDestroy of the same pass, it used to be freed with
    // its object without its onDestroy, its handle and the scene's list still
    // pointing at it.
    SceneObject& doomed = make("doomed");
    SceneObject& later = make("later");
    Ref<Scripted> added;
    scripted(later, "later").whenDestroyed = [&](Scripted&) { added = &scripted(doomed, "added"); };
    scene().remove(doomed);
    scene().remove(later);
    calls.clear();
    step(1);
    EXPECT_FALSE(added);
    EXPECT_TRUE(scene().components().empty());
    EXPECT_EQ(calls, (Calls{"later.disable", "later.destroy", "added.awake", "added.enable", "added.disable",
                            "added.destroy"}));
}

TEST_F(EngineCoreRegressionTest, ObjectPutUnderAnObjectBeingRemovedGoesWithIt) {
    // It used to outlive its parent with a dangling parent link.
    SceneObject& doomed = make("doomed");
    scene().remove(doomed);
    SceneObject& movedIn = make("moved in");
    movedIn.setParent(&doomed);
    SceneObject& madeUnder = make("made under", &doomed);
    EXPECT_TRUE(movedIn.isBeingRemoved());
    EXPECT_TRUE(madeUnder.isBeingRemoved());
    ObjectRef moved(&movedIn);
    ObjectRef made(&madeUnder);
    step(1);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(made);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(EngineCoreRegressionTest, RemovalAskedForBeforeAMoveToThePersistentSceneStillHappens) {
    // A marked object moved to the persistent scene used to be destroyed by
    // the old scene but stay allocated in the new one, or, when the
    // persistent scene had removals of its own, be freed there without its
    // onDestroy and with its handles left live. A delayed removal was lost
    // when the old scene ended first.
    Scene& kept = engine().scenes().persistent();
    SceneObject& other = make("other");
    engine().scenes().keepAcrossScenes(other);
    SceneObject& marked = make("marked");
    Ref<Scripted> markedPart(&scripted(marked, "m"));
    SceneObject& later = make("later");
    ObjectRef laterRef(&later);
    scene().remove(marked);
    scene().remove(later, 0.1f);
    engine().scenes().keepAcrossScenes(marked);
    engine().scenes().keepAcrossScenes(later);
    kept.remove(other);
    calls.clear();
    step(1);
    EXPECT_FALSE(markedPart);
    EXPECT_EQ(calls, (Calls{"m.disable", "m.destroy"}));
    EXPECT_EQ(kept.objectCount(), 1u);

    engine().scenes().load("test");
    runSeconds(0.2);
    EXPECT_FALSE(laterRef) << "the delayed removal outlives the scene that asked for it";
    EXPECT_EQ(kept.objectCount(), 0u);
}

TEST_F(EngineCoreRegressionTest, SwitchedOffBox3DOnAKeptObjectOutlivesItsScenesWorld) {
    // The box kept a pointer to the world it had left; when that world ended
    // with its scene, the box's onDestroy later wrote into freed memory.
    struct Case {
        const char* what;
        std::function<void(TriggerBox3D&)> switchOff;
    };
    const std::vector<Case> cases = {
        {"the box switched off", [](TriggerBox3D& b) { b.setEnabled(false); }},
        {"its object switched off", [](TriggerBox3D& b) { b.object().setActive(false); }},
    };
    for (const Case& c : cases) {
        SceneObject& kept = make("kept");
        c.switchOff(kept.addComponent<TriggerBox3D>());
        engine().scenes().keepAcrossScenes(kept);
        engine().scenes().load("test");
        step(1);
        ObjectRef keptRef(&kept);
        engine().scenes().persistent().remove(kept);
        step(1);
        EXPECT_FALSE(keptRef) << c.what;
    }
}

TEST_F(EngineCoreRegressionTest, TreeMovedToThePersistentSceneDuringRemovalsGoesInTheSameFrame) {
    // Moved from an onDestroy while the active scene was freeing its
    // removals, it outlived the frame in the persistent scene: destroyed
    // objects holding dead components, or still waiting for their onDestroy.
    struct Case {
        const char* what;
        int mover, moved;  // places in the order of removal
    };
    const std::vector<Case> cases = {
        {"its own object", 1, 1},
        {"an object destroyed earlier in the pass", 1, 0},
        {"an object still waiting in the queue", 0, 1},
    };
    Scene& kept = engine().scenes().persistent();
    for (const Case& c : cases) {
        SceneObject* doomed[] = {&make("first"), &make("second")};
        scripted(*doomed[0], "a");
        scripted(*doomed[1], "b");
        auto* mover = doomed[c.mover]->getComponent<Scripted>();
        mover->whenDestroyed = [&](Scripted&) { engine().scenes().keepAcrossScenes(*doomed[c.moved]); };
        const ObjectRef refs[] = {doomed[0], doomed[1]};
        for (SceneObject* o : doomed) scene().remove(*o);
        step(1);
        EXPECT_FALSE(refs[0] || refs[1]) << c.what;
        EXPECT_EQ(kept.objectCount(), 0u) << c.what;
        EXPECT_TRUE(kept.components().empty()) << c.what;
    }
}

TEST_F(EngineCoreRegressionTest, ComponentRemovedAsItsObjectMovesToThePersistentSceneIsNotCarriedAlong) {
    // Destroyed in the active scene's pass while its object moved to the
    // persistent scene, it stayed there, dead, in the object and the scene.
    struct Case {
        const char* what;
        bool movedByItself;  // else by the onDestroy of a component removed after it
    };
    for (const Case& c : {Case{"from its own onDestroy", true}, Case{"after it was destroyed", false}}) {
        SceneObject& carrier = make("carrier");
        Scripted& removed = scripted(carrier, "removed");
        scripted(carrier, "stays");
        Scripted& mover = c.movedByItself ? removed : scripted(make("other"), "mover");
        mover.whenDestroyed = [&](Scripted&) { engine().scenes().keepAcrossScenes(carrier); };
        scene().removeComponent(removed);
        if (!c.movedByItself) scene().removeComponent(mover);
        step(1);
        Scene& kept = engine().scenes().persistent();
        EXPECT_EQ(kept.components().size(), 1u) << c.what;
        EXPECT_EQ(carrier.components().size(), 1u) << c.what;
        kept.remove(carrier);
        step(1);
    }
}

TEST_F(EngineCoreRegressionTest, ScheduledWorkOfAnObjectRemovedThisFrameDoesNotRun) {
    // An enemy killed during the frame used to fire its scheduled shot in
    // the same frame's delayed work.
    gShotsFired = 0;
    SceneObject& enemy = make("enemy");
    enemy.addComponent<Marker>().scheduleRepeating("Fire", 0.0f, 0.01f);
    step(1);
    ASSERT_EQ(gShotsFired, 1);
    scene().remove(enemy);
    step(3);
    EXPECT_EQ(gShotsFired, 1);
    EXPECT_EQ(engine().scheduler().size(), 0u);
}

TEST_F(EngineCoreRegressionTest, AskStopsWhenAnOperationSwitchesTheObjectOff) {
    // The later components used to be asked on an object already inactive.
    SceneObject& o = make("o");
    auto& first = o.addComponent<Target>();
    first.deactivateWhenHit = true;
    auto& second = o.addComponent<Target>();
    EXPECT_TRUE(o.ask("Hit"));
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(second.hits, 0);
}

TEST_F(EngineCoreRegressionTest, ComponentBeingRemovedIsNotAsked) {
    // Asked from its own onDisable or onDestroy, or from anything those set
    // off, a component removed on its own used to answer after onDestroy.
    struct Case {
        const char* what;
        bool fromOnDisable;
    };
    for (const Case& c : {Case{"from its onDisable", true}, Case{"from its onDestroy", false}}) {
        SceneObject& o = make("o");
        Target& going = o.addComponent<Target>();
        Target& staying = o.addComponent<Target>();
        auto askHit = [](Target& t) { t.object().ask("Hit"); };
        int goingHits = -1;
        if (c.fromOnDisable) going.whenDisabled = askHit;
        going.whenDestroyed = [&](Target& t) {
            if (!c.fromOnDisable) askHit(t);
            goingHits = t.hits;
        };
        scene().removeComponent(going);
        step(1);
        EXPECT_EQ(goingHits, 0) << c.what;
        EXPECT_EQ(staying.hits, 1) << c.what;
    }
}

}  // namespace
}  // namespace deeplight
