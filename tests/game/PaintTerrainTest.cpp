// tools/paint_terrain.py, which the level maps are dressed with: a level
// dressed in one area and dressed again in another keeps nothing of the first
// (tiles, tile sets, backdrops, music), and dressing it back gives the same file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace deeplight {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kRoot = DEEPLIGHT_SOURCE_DIR;

/// Every cell of every tile layer as "tile set:tile" (gids move when sets come and go; what a cell shows does not).
std::vector<std::string> cellsOf(const Json& m) {
    std::vector<std::string> out;
    for (const Json& layer : m["layers"]) {
        if (layer["type"] != "tilelayer") continue;
        for (const Json& cell : layer["data"]) {
            // Tiled keeps a cell's flip flags in the top four bits of the gid. Masking them off
            // leaves the tile number, so 0x80000005 reads as 5, and two cells that differ only in
            // their flips compare equal.
            const long gid = cell.get<long>() & 0x0FFFFFFF;
            std::string shown = "empty";
            // No break here: a later set overwrites an earlier match, so the last set whose
            // firstgid is not above the gid wins. With sets starting at 1 and 21, gid 25 is first
            // "…:24", then "…:4" of the second set. This relies on the sets being listed by rising
            // firstgid.
            for (const Json& ts : m["tilesets"])
                if (gid >= ts["firstgid"].get<long>())
                    shown = ts["source"].get<std::string>() + ":" + std::to_string(gid - ts["firstgid"].get<long>());
            out.push_back(gid == 0 ? "empty" : shown);
        }
    }
    return out;
}

// Read in binary so that two results can be compared byte for byte; a file that does not open
// gives an empty string.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PaintTerrain : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp before dir_ is set, and TearDown still runs, hence its check
        // for an empty path.
        if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("deeplight_paint_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        map_ = dir_ / "level.tmj";
        // The tool rewrites the map in place, so it is given a copy and the shipped level stays as
        // it is.
        fs::copy_file(kRoot / "content" / "levels" / "level1.tmj", map_, fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void paint(const std::string& area) {
        const std::string command = "python3 '" + (kRoot / "tools" / "paint_terrain.py").string() + "' --area " + area +
                                    " '" + map_.string() + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    fs::path dir_, map_;
};

TEST_F(PaintTerrain, ALevelDressedAgainInAnotherAreaKeepsNothingOfTheFirst) {
    const std::string original = readText(map_);
    paint("works");
    ASSERT_EQ(readText(map_), original) << "dressing a map in its own area changes nothing";
    // The map is not reset between rounds: each area is painted over the one before it, so
    // leftovers of any earlier area would show up here.
    for (const std::string area : {"flooded", "halls", "crystal", "core"}) {
        SCOPED_TRACE(area);
        paint(area);
        const Json m = Json::parse(readText(map_));
        std::set<std::string> sets;
        int firstOfArea = 0;
        for (const Json& ts : m["tilesets"]) {
            sets.insert(ts["source"].get<std::string>());
            if (ts["source"] == "tilesets/" + area + "_ground.tsj") firstOfArea = ts["firstgid"].get<int>();
        }
        // The plain ground and wall sets belong to no area and stay through every repaint.
        EXPECT_EQ(sets, (std::set<std::string>{"tilesets/ground.tsj", "tilesets/wall.tsj", "tilesets/" + area + "_ground.tsj",
                                               "tilesets/" + area + "_wall.tsj"}))
            << "the other area's sets leave once no cell shows them";
        int backdrops = 0, painted = 0;
        for (const Json& layer : m["layers"]) {
            if (layer["type"] == "imagelayer") {
                ++backdrops;
                EXPECT_NE(layer["image"].get<std::string>().find("/areas/" + area + "/backdrop_"), std::string::npos)
                    << layer["image"];
            }
            // A cell counts when its gid falls in the 20 from the area's first: with firstgid 41,
            // that is 41 to 60.
            if (layer["name"] == "Ground")
                for (const Json& gid : layer["data"]) painted += gid.get<int>() >= firstOfArea && gid.get<int>() < firstOfArea + 20;
            for (const Json& o : layer.value("objects", Json::array()))
                if (o.value("template", "").find("area_music.tj") != std::string::npos)
                    EXPECT_EQ(o["properties"][0]["value"], "music/" + area);
        }
        EXPECT_EQ(backdrops, 3) << "the same three layers, not three more";
        EXPECT_GT(painted, 100) << "the ground shows the area's tiles";
    }
    paint("works");
    const Json back = Json::parse(readText(map_)), first = Json::parse(original);
    // Compared through cellsOf because the sets were removed and added on the way, which may
    // renumber the gids.
    EXPECT_EQ(cellsOf(back), cellsOf(first)) << "dressed back in the first area, every cell shows what it showed";
    EXPECT_EQ(back["layers"][0]["image"], first["layers"][0]["image"]);
}

}  // namespace
}  // namespace deeplight
