// Each engine reads the layer table of its own content folder: a second
// engine on another folder (a tool, a test beside the game) neither gets the
// first one's names nor changes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

// Writes small content folders to disk and starts engines on them, to check that layer names and
// collision rules come from each engine's own layers.json. SetUp makes a unique temporary root,
// contentWith fills one named folder below it, config turns that folder into engine settings, and
// TearDown deletes the whole root. The layer file has to exist before its engine is constructed,
// hence the nesting of these calls in the tests.
class EngineLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "deeplight-layers-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed delete from throwing out of the teardown.
        fs::remove_all(root_, ignored);
    }
    std::string contentWith(const std::string& name, const std::string& layers) {
        const fs::path dir = root_ / name;
        fs::create_directories(dir / "scenes");
        // The temporary stream closes at the end of this statement, so the text is on file before
        // an engine reads it.
        std::ofstream(dir / "layers.json") << layers;
        return dir.string();
    }
    static EngineConfig config(const std::string& dir) {
        EngineConfig c;
        c.contentDir = dir;
        c.echoLog = false;
        return c;
    }
    fs::path root_;
};

TEST_F(EngineLayersTest, EachEngineUsesTheLayersOfItsOwnContentFolder) {
    Engine first(config(contentWith("a", R"({"layers": {"8": "ground"}, "ignore": [["ground", "ground"]]})")));
    Engine second(config(contentWith("b", R"({"layers": {"9": "ground"}})")));
    ComponentRegistry registry;
    const auto firstContent = ContentLibrary::install(first, registry);
    const auto secondContent = ContentLibrary::install(second, registry);

    EXPECT_EQ(firstContent->layerLookup()("ground"), 8);
    EXPECT_EQ(secondContent->layerLookup()("ground"), 9) << "the first folder's table leaked into the second";
    Scene a(first, "a");
    Scene b(second, "b");
    // Layer 8 ignores itself through the first folder's ground/ground pair; the second folder
    // lists no such pair, so the same query gives true there.
    EXPECT_FALSE(a.physics().layers().collides(8, 8));
    EXPECT_TRUE(b.physics().layers().collides(8, 8));
    EXPECT_EQ(b.physics().layers().indexOf("ground"), 9);

    Engine codeOnly(EngineConfig{.contentDir = "", .prefsPath = "", .echoLog = false});
    EXPECT_EQ(codeOnly.layers().indexOf("ground"), -1) << "an engine without content has the built-in table";
}

TEST_F(EngineLayersTest, ABadLayerFileIsOneLogLineAndEveryLayerCollides) {
    Engine engine(config(contentWith("bad", R"({"layers": {"40": "x"}})")));
    EXPECT_TRUE(engine.log().contains("Layers: "));
    EXPECT_TRUE(engine.layers().collides(3, 5));
}

}  // namespace
}  // namespace deeplight
