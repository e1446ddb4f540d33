// Every scene and level that ships loads without a message and runs.
#include <gtest/gtest.h>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/PlatformModelTypes.h"

namespace deeplight {
namespace {

constexpr int kFramesRun = 30;
constexpr float kFrameSec = 1.0f / 60.0f;

TEST(ContentShippedTest, EverySceneAndLevelLoadsAndRuns) {
    ComponentRegistry& registry = ComponentRegistry::global();
    registerContentTypes(registry);
    registerPhysicsTypes(registry);
    registerPlatformModelTypes(registry);
    registerAnimationTypes(registry);
    EngineConfig config;
    config.echoLog = false;
    config.contentDir = std::string(DEEPLIGHT_SOURCE_DIR) + "/content";
    Engine engine(config);
    auto content = ContentLibrary::install(engine, registry);
    const std::vector<std::string> names = engine.scenes().sceneNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine.scenes().openNow(name)) << engine.scenes().lastError();
        EXPECT_EQ(engine.scenes().activeName(), name);
        EXPECT_GT(engine.activeScene()->objectCount(), 0u);
        for (int i = 0; i < kFramesRun; ++i) engine.advanceFrame(kFrameSec);
    }
}

TEST(ContentShippedTest, TestLevelHasItsTerrainAndObjects) {
    ComponentRegistry& registry = ComponentRegistry::global();
    registerContentTypes(registry);
    registerPhysicsTypes(registry);
    registerPlatformModelTypes(registry);
    EngineConfig config;
    config.echoLog = false;
    config.contentDir = std::string(DEEPLIGHT_SOURCE_DIR) + "/content";
    Engine engine(config);
    auto content = ContentLibrary::install(engine, registry);
    ASSERT_TRUE(engine.scenes().openNow("test_level")) << engine.scenes().lastError();
    Scene& scene = *engine.activeScene();
    SceneObject* terrain = scene.find("Ground terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->tag(), "ground");
    EXPECT_EQ(scene.find("Walls terrain")->tag(), "wall");
    ASSERT_NE(scene.find("Pit"), nullptr);
    EXPECT_EQ(scene.find("Pit")->tag(), "przeszkoda");
    // The crate falls onto the ground and rests there instead of falling through.
    SceneObject* crate = scene.find("Crate");
    ASSERT_NE(crate, nullptr);
    for (int i = 0; i < 120; ++i) engine.advanceFrame(kFrameSec);
    EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.05f) << "two rows of ground, a crate of one metre";
}

}  // namespace
}  // namespace deeplight
