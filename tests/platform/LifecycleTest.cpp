// Order of the engine's calls to components, and who gets none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Puts Recorder components on small scenes and checks the order and number of the engine's calls,
// which they append here as label and call name, such as "a.awake". The list is global because the
// recorders may be destroyed before it is read, and the fixture's constructor empties it for each
// test. The tests on delayed removal and reparenting need no recorder and look at references and
// transforms instead.
std::vector<std::string> gCalls;

struct Recorder : Component {
    explicit Recorder(std::string name) : label(std::move(name)) {}
    std::string label;
    void awake() override { gCalls.push_back(label + ".awake"); }
    void onEnable() override { gCalls.push_back(label + ".enable"); }
    void start() override { gCalls.push_back(label + ".start"); }
    void frame() override { gCalls.push_back(label + ".frame"); }
    void physicsStep() override { gCalls.push_back(label + ".step"); }
    void onDisable() override { gCalls.push_back(label + ".disable"); }
    void onDestroy() override { gCalls.push_back(label + ".destroy"); }
};

class LifecycleTest : public test::SceneFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so calls left from the test before are
    // dropped here.
    LifecycleTest() { gCalls.clear(); }
    Recorder& recorder(SceneObject& o, std::string label) {
        return o.addComponent<Recorder>(std::move(label));
    }
    int count(const std::string& call) const { return static_cast<int>(std::count(gCalls.begin(), gCalls.end(), call)); }
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstFrame) {
    SceneObject& o = make("a");
    recorder(o, "a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.enable"}));
    // This frame of 0.02 seconds brings one physics step, and the step comes before the
    // component's frame() call.
    step(1, 0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.step", "a.frame"}));
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenOnlyWhenActivated) {
    SceneObject& parent = make("p");
    parent.setActive(false);
    // The child itself is never switched off; being under an inactive parent is enough to hold
    // back its awake().
    SceneObject& child = make("c", &parent);
    recorder(child, "c");
    step(3);
    EXPECT_TRUE(gCalls.empty());
    parent.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.awake", "c.enable"}));
    parent.setActive(false);
    EXPECT_EQ(gCalls.back(), "c.disable");
    // The component was enabled and disabled again with no frame in between, so its start() never
    // came due.
    step(2);
    EXPECT_EQ(count("c.start"), 0) << "an inactive component must not start";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoPerFrameCalls) {
    SceneObject& o = make("a");
    Recorder& r = recorder(o, "a");
    // awake() and onEnable() have already run by now; start() is still owed and comes in the first
    // frame after enabling.
    r.setEnabled(false);
    step(5, 0.02f);
    EXPECT_EQ(count("a.frame"), 0);
    EXPECT_EQ(count("a.step"), 0);
    EXPECT_EQ(count("a.start"), 0);
    r.setEnabled(true);
    step(1, 0.02f);
    EXPECT_EQ(count("a.start"), 1);
    EXPECT_EQ(count("a.frame"), 1);
}

TEST_F(LifecycleTest, RemovalTakesEffectAtEndOfFrameAndChildrenGoToo) {
    SceneObject& parent = make("p");
    recorder(parent, "p");
    SceneObject& child = make("c", &parent);
    recorder(child, "c");
    ObjectRef childRef(&child);
    step(1);
    scene().remove(parent);
    EXPECT_TRUE(childRef) << "removal waits for the end of the frame";
    EXPECT_TRUE(child.isBeingRemoved());
    // From here on the references parent and child are dangling. That is why the checks below use
    // the ObjectRef, the recorded calls and a lookup by name.
    step(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(count("p.destroy"), 1);
    EXPECT_EQ(count("c.destroy"), 1);
    EXPECT_EQ(scene().find("c"), nullptr);
}

TEST_F(LifecycleTest, RemovalAfterDelayCountsGameTime) {
    SceneObject& o = make("a");
    ObjectRef ref(&o);
    scene().remove(o, 0.5f);
    runSeconds(0.45);
    EXPECT_TRUE(ref);
    // Of the 0.5 seconds, 0.45 have passed. The paused 2 seconds add nothing, and the last 0.1
    // brings game time to 0.55, past the delay.
    engine().clock().setTimeScale(0.0f);
    runSeconds(2.0);
    EXPECT_TRUE(ref) << "a paused game does not remove";
    engine().clock().setTimeScale(1.0f);
    runSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPose) {
    SceneObject& a = make("a");
    a.transform().setLocalPosition({10, 0, 0});
    a.transform().setLocalEulerDegrees({0, 180, 0});
    SceneObject& b = make("b");
    b.transform().setLocalPosition({7, 2, 0});
    // The second argument asks to keep the world pose, so the local position is worked out anew:
    // the offset 7 - 10 = -3 on x becomes +3 as seen from a parent turned by 180 degrees.
    b.setParent(&a, true);
    const Vec3 p = b.transform().position();
    EXPECT_NEAR(p.x, 7, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // Under a parent turned to face left, local +x points to world -x.
    EXPECT_NEAR(b.transform().localPosition().x, 3, 1e-4);
    EXPECT_TRUE(b.isDescendantOf(a));
    a.setParent(&b);  // would make a cycle: refused
    EXPECT_EQ(a.parent(), nullptr);
}

}  // namespace
}  // namespace deeplight
