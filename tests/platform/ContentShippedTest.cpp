// The shipped content as far as the engine layer can judge it: every file of
// content/scenes, templates and levels is well-formed, and the engine's own
// example scene and test level load and run. (Scenes of the game's
// subsystems use their classes; the tests that link those load them.)
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Scene.h"
#include "platform/JsonText.h"
#include "support/ShippedContent.h"

namespace deeplight::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesRun = 120;

/// The platform's own classes only: no part of the game is linked here.
class ContentShippedTest : public ShippedContentFixture {
protected:
    ContentShippedTest() : ShippedContentFixture([](ComponentRegistry&) {}) {}
};

TEST_F(ContentShippedTest, EveryContentFileIsWellFormed) {
    int files = 0;
    for (const char* folder : {"scenes", "templates", "levels"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kShippedContent + "/" + folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".json" && ext != ".tmj" && ext != ".tsj" && ext != ".tj") continue;
            std::string text, error;
            nlohmann::json doc;
            EXPECT_TRUE(content->files().read(entry.path(), text, error) &&
                        parseJsonText(text, entry.path().string(), doc, error))
                << error;
            EXPECT_TRUE(doc.is_object()) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 0);
    for (const char* scene : {"test_scene", "test_level"}) EXPECT_TRUE(engine->scenes().hasScene(scene)) << scene;
}

TEST_F(ContentShippedTest, ExampleSceneAndTestLevelLoadAndRun) {
    for (const char* name : {"test_scene", "test_level"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine->scenes().openNow(name)) << engine->scenes().lastError();
        EXPECT_EQ(engine->scenes().activeName(), name);
        step(kFramesRun);
    }
}

TEST_F(ContentShippedTest, TestLevelCrateRestsOnTheMergedGround) {
    ASSERT_TRUE(engine->scenes().openNow("test_level")) << engine->scenes().lastError();
    Scene& scene = *engine->activeScene();
    SceneObject* terrain = scene.find("Ground terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->tag(), "ground");
    EXPECT_EQ(scene.find("Walls terrain")->tag(), "wall");
    ASSERT_NE(scene.find("Pit"), nullptr);
    EXPECT_EQ(scene.find("Pit")->tag(), "przeszkoda");
    SceneObject* crate = scene.find("Crate");
    ASSERT_NE(crate, nullptr);
    step(kFramesRun);
    EXPECT_NEAR(crate->transform().position().y, 2.5f, 0.05f) << "two rows of ground, a crate of one metre";
    SceneObject* hanging = scene.find("Hanging Crate");
    ASSERT_NE(hanging, nullptr);
    EXPECT_GT(hanging->transform().position().y, 5.0f) << "held by its hinge, not fallen to the floor";
}

}  // namespace
}  // namespace deeplight::test
