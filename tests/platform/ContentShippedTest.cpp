// The shipped content as far as the engine layer can judge it: every file of
// content/scenes, templates and levels is well-formed, and the engine's own
// example scene and test level load and run. (Scenes of the game's
// subsystems use their classes; the tests that link those load them.)
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/JsonText.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/PlatformModelTypes.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesRun = 120;
constexpr float kFrameSec = 1.0f / 60.0f;
const std::string kContent = std::string(DEEPLIGHT_SOURCE_DIR) + "/content";

class ContentShippedTest : public ::testing::Test {
protected:
    ContentShippedTest() {
        ComponentRegistry& registry = ComponentRegistry::global();
        registerContentTypes(registry);
        registerPhysicsTypes(registry);
        registerPlatformModelTypes(registry);
        registerAnimationTypes(registry);
        EngineConfig config;
        config.echoLog = false;
        config.contentDir = kContent;
        engine_ = std::make_unique<Engine>(config);
        content_ = ContentLibrary::install(*engine_, registry);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine_->advanceFrame(kFrameSec);
    }

    std::unique_ptr<Engine> engine_;
    std::shared_ptr<ContentLibrary> content_;
};

TEST_F(ContentShippedTest, EveryContentFileIsWellFormed) {
    int files = 0;
    for (const char* folder : {"scenes", "templates", "levels"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kContent + "/" + folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".json" && ext != ".tmj" && ext != ".tsj" && ext != ".tj") continue;
            std::string text, error;
            nlohmann::json doc;
            EXPECT_TRUE(content_->files().read(entry.path(), text, error) &&
                        parseJsonText(text, entry.path().string(), doc, error))
                << error;
            EXPECT_TRUE(doc.is_object()) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 0);
    for (const char* scene : {"test_scene", "test_level"}) EXPECT_TRUE(engine_->scenes().hasScene(scene)) << scene;
}

TEST_F(ContentShippedTest, ExampleSceneAndTestLevelLoadAndRun) {
    for (const char* name : {"test_scene", "test_level"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine_->scenes().openNow(name)) << engine_->scenes().lastError();
        EXPECT_EQ(engine_->scenes().activeName(), name);
        run(kFramesRun);
    }
}

TEST_F(ContentShippedTest, TestLevelCrateRestsOnTheMergedGround) {
    ASSERT_TRUE(engine_->scenes().openNow("test_level")) << engine_->scenes().lastError();
    Scene& scene = *engine_->activeScene();
    SceneObject* terrain = scene.find("Ground terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->tag(), "ground");
    EXPECT_EQ(scene.find("Walls terrain")->tag(), "wall");
    ASSERT_NE(scene.find("Pit"), nullptr);
    EXPECT_EQ(scene.find("Pit")->tag(), "przeszkoda");
    SceneObject* crate = scene.find("Crate");
    ASSERT_NE(crate, nullptr);
    run(kFramesRun);
    EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.05f) << "two rows of ground, a crate of one metre";
    SceneObject* hanging = scene.find("Hanging Crate");
    ASSERT_NE(hanging, nullptr);
    EXPECT_GT(hanging->transform().position().y, 5.0f) << "held by its hinge, not fallen to the floor";
}

}  // namespace
}  // namespace deeplight
