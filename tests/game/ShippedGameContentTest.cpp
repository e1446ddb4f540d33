// Every scene and level the game ships, loaded with every component class of
// the game and run for a while: a broken file, an unknown class or field, or a
// reference to nothing fails here before a player meets it. A level that a
// scene file of the same name hides (the scene file wins) fails here too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/GameTypes.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "support/ShippedContent.h"

namespace deeplight {
namespace {

constexpr int kFramesRun = 180;
using test::kShippedContent;

/// The shipped content with every component class of the game.
class ShippedGame : public test::ShippedContentFixture {
protected:
    ShippedGame() : ShippedContentFixture(registerGameTypes) {}
};

TEST(ShippedGameTypes, EveryClassRegistersIntoAFreshRegistryUnderOneNameOfItsOwn) {
    ComponentRegistry fresh;
    registerAllTypes(fresh);
    EXPECT_TRUE(fresh.conflicts().empty()) << fresh.conflicts().front();
    const std::vector<std::string> names = fresh.names();
    EXPECT_GT(names.size(), 50u);
    for (const std::string& name : names) {
        const ComponentType* type = fresh.find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(fresh.find(type->type), type) << name << " reads back as " << fresh.find(type->type)->name;
    }
}

TEST_F(ShippedGame, EverySceneAndLevelLoadsAndRuns) {
    EXPECT_FALSE(engine->log().contains("has the name of a scene file")) << "a level is hidden by a scene file";
    const std::vector<std::string> names = engine->scenes().sceneNames();
    ASSERT_GT(names.size(), 5u);
    std::string listed;
    for (const std::string& n : names) listed += n + " ";
    RecordProperty("scenes", listed);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine->scenes().openNow(name)) << engine->scenes().lastError();
        step(kFramesRun);
        EXPECT_NE(engine->activeScene(), nullptr);
        EXPECT_FALSE(engine->log().contains("Cannot make template")) << "a template that a scene makes at run time is broken";
        engine->log().clear();
    }
}

TEST(ShippedGameContentTest, NoLevelSharesItsNameWithASceneFile) {
    namespace fs = std::filesystem;
    int levels = 0;
    for (const fs::directory_entry& map : fs::directory_iterator(kShippedContent + "/levels")) {
        if (map.path().extension() != ".tmj") continue;
        ++levels;
        const fs::path scene = fs::path(kShippedContent) / "scenes" / (map.path().stem().string() + ".json");
        EXPECT_FALSE(fs::exists(scene)) << "content/scenes/" << scene.filename().string() << " hides content/levels/"
                                        << map.path().filename().string() << ": the game would open the scene file";
    }
    EXPECT_GT(levels, 0) << "no level found in " << kShippedContent << "/levels";
}

}  // namespace
}  // namespace deeplight
