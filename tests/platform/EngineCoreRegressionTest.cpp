// Faults of the engine core found by the randomised stress test
// (EngineStressTest), each kept small here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Sequence.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

struct Marker : Component {
    int value = 0;
    int steps = 0;
    Sequence count() {
        ++steps;
        co_await nextFrame();
        ++steps;
    }
    static void describe(TypeBuilder<Marker>& t) { t.field("value", &Marker::value); }
};

class EngineCoreRegressionTest : public test::SceneFixture {
protected:
    EngineCoreRegressionTest() { ComponentRegistry::global().add<Marker>("RegressionMarker"); }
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

}  // namespace
}  // namespace deeplight
