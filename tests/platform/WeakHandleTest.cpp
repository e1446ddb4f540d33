// Weak handles: class-wide current instances and registries after a scene unloads.
#include <gtest/gtest.h>

#include "platform/ComponentRegistry.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Loads and unloads scenes and checks what weak references and handle counts say afterwards. Each
// Manager stores itself in a static Ref when it starts, so the reference outlives the scene that
// filled it. Scenes are registered as callbacks that build their objects, and each load is
// followed by at least one step before anything is read, so that the change has taken effect and
// start has run.
struct Manager : Component {
    static Ref<Manager> instance;
    void start() override { instance = this; }
};
// Shared by the whole test program and overwritten by each Manager that starts. Being a weak Ref,
// it reads as null once that Manager is gone, where a raw pointer would dangle.
Ref<Manager> Manager::instance;

class WeakHandleTest : public test::SceneFixture {};

TEST_F(WeakHandleTest, CurrentInstanceReadsAsNoneAfterItsSceneUnloads) {
    engine().scenes().registerScene("level", [](Scene& s, std::string&) {
        s.createObject("manager").addComponent<Manager>();
        return true;
    });
    engine().scenes().load("level");
    step(1);
    Manager* first = Manager::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->scene(), engine().activeScene());

    engine().scenes().load("test");
    step(1);
    EXPECT_EQ(Manager::instance.get(), nullptr) << "the old scene's instance is gone";

    engine().scenes().load("level");
    step(1);
    ASSERT_NE(Manager::instance.get(), nullptr);
    EXPECT_EQ(&Manager::instance->scene(), engine().activeScene()) << "replaced by the next scene's";
}

TEST_F(WeakHandleTest, HandleTablesReturnToBaselineAfterUnload) {
    // The counts are compared with this baseline and not with zero, since the tables may already
    // hold the fixture's own entries.
    const std::size_t objectsBefore = objectHandleTable().liveCount();
    const std::size_t componentsBefore = componentHandleTable().liveCount();
    engine().scenes().registerScene("busy", [](Scene& s, std::string&) {
        // Each load makes 100 objects, 50 of them children, and 50 components.
        for (int i = 0; i < 50; ++i) {
            SceneObject& o = s.createObject("o" + std::to_string(i));
            o.addComponent<Manager>();
            s.createObject("child", &o);
        }
        return true;
    });
    for (int round = 0; round < 3; ++round) {
        engine().scenes().load("busy");
        step(2);
        // Shows that the scene really was loaded; without it the final comparison would also pass
        // if nothing had ever been created.
        EXPECT_GT(objectHandleTable().liveCount(), objectsBefore);
        engine().scenes().load("test");
        step(1);
    }
    // The fixture's empty scene holds nothing, so the counts are back where they were.
    EXPECT_EQ(objectHandleTable().liveCount(), objectsBefore);
    EXPECT_EQ(componentHandleTable().liveCount(), componentsBefore);
    EXPECT_EQ(engine().scheduler().size(), 0u);
    EXPECT_EQ(engine().sequences().size(), 0u);
}

TEST_F(WeakHandleTest, ObjectsKeptAcrossScenesSurviveLoads) {
    SceneObject& keeper = make("InputManager");
    keeper.addComponent<Manager>();
    SceneObject& child = make("child", &keeper);
    // Only the parent is handed over; the child has to come along with it.
    engine().scenes().keepAcrossScenes(keeper);
    ObjectRef ref(&child);
    engine().scenes().load("test");
    step(2);
    // Must hold before the next lines, which dereference the child and use the keeper directly.
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->parent(), &keeper);
    EXPECT_EQ(&keeper.scene(), &engine().scenes().persistent());
}

TEST_F(WeakHandleTest, BadSceneFallsBackWithItsMessage) {
    engine().scenes().registerScene("menu", [](Scene& s, std::string&) {
        s.createObject("menu root");
        return true;
    });
    engine().scenes().registerScene("broken", [](Scene&, std::string& error) {
        error = "broken.json: object 'x': component 'Foo': unknown component";
        return false;
    });
    // Set before the load, because the broken scene's builder returns false and the engine then
    // needs somewhere to go.
    engine().scenes().setFallbackScene("menu");
    engine().scenes().load("broken");
    step(1);
    EXPECT_EQ(engine().scenes().activeName(), "menu");
    EXPECT_NE(engine().scenes().lastError().find("unknown component"), std::string::npos);
}

}  // namespace
}  // namespace deeplight
