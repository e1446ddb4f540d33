// The frame's passes visit only the components that run and have the hook,
// in scene order, whatever switches on and off on the way; a class's hooks
// are found without it declaring them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/SequenceFramePool.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

std::vector<std::string> gCalls;

/// No per-frame hook at all (like a collider or a sprite).
struct Plain : Component {};
/// A frame hook only.
struct Framer : Component {
    std::string label;
    void frame() override { gCalls.push_back(label + ".frame"); }
};
/// Inherits Framer's frame and adds a step: both passes must meet it.
struct FramerStepper : Framer {
    void physicsStep() override { gCalls.push_back(label + ".step"); }
};
/// A base with no hooks of its own; the class below adds a late frame.
struct Middle : Component {};
struct LateOnly : Middle {
    void lateFrame() override { gCalls.push_back("late"); }
};

class FramePassTest : public test::SceneFixture {
protected:
    FramePassTest() { gCalls.clear(); }
    Framer& framer(const std::string& label, SceneObject* parent = nullptr) {
        auto& f = make(label, parent).addComponent<Framer>();
        f.label = label;
        return f;
    }
};

TEST_F(FramePassTest, APassKeepsOnlyTheClassesThatHaveItsHook) {
    for (int i = 0; i < 20; ++i) make("plain").addComponent<Plain>();
    framer("f");
    make("fs").addComponent<FramerStepper>().label = "fs";
    make("late").addComponent<LateOnly>();
    step(2, 0.02f);
    EXPECT_EQ(scene().passEntries(Component::kFrameHook), 2u) << "Framer and FramerStepper";
    EXPECT_EQ(scene().passEntries(Component::kStepHook), 1u) << "FramerStepper";
    EXPECT_EQ(scene().passEntries(Component::kLateFrameHook), 1u) << "LateOnly";
    EXPECT_EQ(scene().passEntries(Component::kStartHook), 0u) << "all started";
    gCalls.clear();
    step(1, 0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"fs.step", "f.frame", "fs.frame", "late"}));
    // A later instance of a known class never joins a pass it lacks.
    make("plain2").addComponent<Plain>();
    step(1, 0.02f);
    EXPECT_EQ(scene().passEntries(Component::kFrameHook), 2u);
}

TEST_F(FramePassTest, SwitchedOffAndOnAgainTheyRunInSceneOrder) {
    std::vector<Framer*> f;
    for (const char* label : {"a", "b", "c", "d", "e"}) f.push_back(&framer(label));
    step(1);
    f[1]->setEnabled(false);
    f[2]->object().setActive(false);
    f[3]->object().setActive(false);
    step(1);
    EXPECT_EQ(scene().passEntries(Component::kFrameHook), 2u) << "what does not run leaves the pass";
    // Back in the reverse order: the pass still goes by the scene's order.
    f[3]->object().setActive(true);
    f[2]->object().setActive(true);
    f[1]->setEnabled(true);
    gCalls.clear();
    step(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.frame", "b.frame", "c.frame", "d.frame", "e.frame"}));
}

/// Switches other framers on from its own frame.
struct Switcher : Component {
    std::vector<Framer*> wake;
    void frame() override {
        gCalls.push_back("switcher.frame");
        for (Framer* f : wake) f->setEnabled(true);
        wake.clear();
    }
};

TEST_F(FramePassTest, OneSwitchedOnByAHookRunsInThisPassOnlyWhenItComesLater) {
    Framer& before = framer("before");
    Switcher& s = make("switcher").addComponent<Switcher>();
    Framer& after = framer("after");
    step(1);
    before.setEnabled(false);
    after.setEnabled(false);
    s.wake = {&before, &after};
    gCalls.clear();
    step(1);
    // As a walk of the scene in order: "before" was passed already.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"switcher.frame", "after.frame"}));
    gCalls.clear();
    step(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"before.frame", "switcher.frame", "after.frame"}));
}

TEST_F(FramePassTest, RemovedAndKeptAcrossScenesTheyLeaveTheOldScenesPasses) {
    Framer& gone = framer("gone");
    Framer& kept = framer("kept");
    framer("stays");
    step(1);
    scene().remove(gone.object());
    engine().scenes().keepAcrossScenes(kept.object());
    gCalls.clear();
    step(1);  // one being removed gets no frame; the kept one runs in the persistent scene
    EXPECT_EQ(scene().passEntries(Component::kFrameHook), 1u);
    gCalls.clear();
    step(1);
    // The persistent scene runs before the active one.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"kept.frame", "stays.frame"}));
}

struct Blinker : Component {
    int ends = 0;
    Sequence once() {
        co_await nextFrame();
        ++ends;
    }
    void frame() override { startSequence(once()); }
};

TEST_F(FramePassTest, SequencesReuseTheirFramesOnceThePoolHasGrown) {
    Blinker& b = make("blinker").addComponent<Blinker>();
    step(5);  // the pool grows to what lives at once
    const std::size_t made = SequenceFramePool::framesMade();
    step(200);
    EXPECT_EQ(SequenceFramePool::framesMade(), made) << "no frame taken from the heap in steady play";
    EXPECT_GE(b.ends, 200);
}

}  // namespace
}  // namespace deeplight
