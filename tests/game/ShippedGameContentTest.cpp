// Every scene and level the game ships, loaded with every component class of
// the game and run for a while: a broken file, an unknown class or field, or a
// reference to nothing fails here before a player meets it.
#include <gtest/gtest.h>

#include <string>

#include "game/GameTypes.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"

namespace deeplight {
namespace {

constexpr int kFramesRun = 180;
constexpr float kFrameSec = 1.0f / 60.0f;
const std::string kContent = std::string(DEEPLIGHT_SOURCE_DIR) + "/content";

TEST(ShippedGameContentTest, EverySceneAndLevelLoadsAndRuns) {
    ComponentRegistry& registry = ComponentRegistry::global();
    registerAllTypes(registry);
    EngineConfig config;
    config.echoLog = false;
    config.contentDir = kContent;
    Engine engine(config);
    auto content = ContentLibrary::install(engine, registry);
    const std::vector<std::string> names = engine.scenes().sceneNames();
    ASSERT_GT(names.size(), 5u);
    std::string listed;
    for (const std::string& n : names) listed += n + " ";
    RecordProperty("scenes", listed);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine.scenes().openNow(name)) << engine.scenes().lastError();
        for (int i = 0; i < kFramesRun; ++i) engine.advanceFrame(kFrameSec);
        EXPECT_NE(engine.activeScene(), nullptr);
        EXPECT_FALSE(engine.log().contains("Cannot make template")) << "a template that a scene makes at run time is broken";
        engine.log().clear();
    }
}

}  // namespace
}  // namespace deeplight
