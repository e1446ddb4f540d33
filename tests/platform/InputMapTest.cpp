// The input map file: the shipped one is the built-in map, and a bad one is
// refused with one message naming the file and the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/input/Input.h"
#include "platform/input/InputMap.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Reads input maps from JSON and checks the result against InputMap::builtIn(), which is both the
// expected content of the shipped file and the fallback when a file is refused. Test maps are
// mostly made by mapWithJump(), which edits the built-in map's JSON, and saved by writeMap(), from
// where an Engine or Input::loadMap() picks them up. Failures are judged by the return value, the
// number of matching log lines and the map in use afterwards, so the log and the map are reset
// before each bad case.
const std::string kShippedMap = std::string(DEEPLIGHT_SOURCE_DIR) + "/content/input.json";

class InputMapTest : public test::SceneFixture {
protected:
    // Calls within one process write to the same path, so a map has to be loaded before the next
    // one is written.
    std::string writeMap(const std::string& text) {
        const auto dir = std::filesystem::temp_directory_path() / ("deeplight-input-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string path = (dir / "input.json").string();
        std::ofstream(path) << text;
        return path;
    }
    // The whole entry is replaced, so a field left out of jumpEntry is not kept from the built-in
    // map. The other actions stay valid, which leaves "Jump" as the one possible cause of an
    // error. jumpEntry itself must be well-formed JSON, as parse() throws otherwise.
    static std::string mapWithJump(const std::string& jumpEntry) {
        // The shipped map with its "Jump" entry replaced.
        nlohmann::json j = InputMap::builtIn().toJson();
        j["actions"]["Jump"] = nlohmann::json::parse(jumpEntry);
        return j.dump();
    }
    // Counts lines, not occurrences: a line that holds the fragment twice still adds 1.
    int logLinesWith(const std::string& fragment) {
        int n = 0;
        for (const std::string& l : engine().log().recent()) n += l.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(InputMapTest, ShippedMapIsTheBuiltInMap) {
    InputMap loaded;
    std::string error;
    ASSERT_TRUE(InputMap::load(kShippedMap, loaded, error)) << error;
    EXPECT_TRUE(loaded == InputMap::builtIn()) << "content/input.json and the built-in defaults drifted apart";
    // Equality alone would also pass if both maps lacked the same action, so the required names
    // are looked up as well.
    for (const std::string& name : InputMap::requiredActions()) EXPECT_NE(loaded.find(name), nullptr) << name;
}

TEST_F(InputMapTest, EngineWithAContentFolderReadsItsMap) {
    const std::string path = writeMap(mapWithJump(R"({"keys": ["J"], "padButtons": ["A"]})"));
    EngineConfig config;
    config.echoLog = false;
    // Only the folder is handed over; the engine looks for input.json in it by itself.
    config.contentDir = std::filesystem::path(path).parent_path().string();
    Engine other(config);
    other.input().setKey(KeyCode::J, true);
    other.advanceFrame(kFrameSec);
    EXPECT_TRUE(other.input().buttonDown("Jump"));
}

TEST_F(InputMapTest, BadMapGivesOneMessageNamingFileAndEntryAndTheDefaultsAreUsed) {
    struct Bad {
        const char* what;
        std::string text;
        const char* named;  // the entry the message must name
    };
    const Bad cases[] = {
        {"not JSON", "{\"version\": 1, \"actions\": {", "not valid JSON"},
        {"wrong version", R"({"version": 7, "actions": {}})", "\"version\""},
        {"unknown key", mapWithJump(R"({"keys": ["Spcae"]})"), "action \"Jump\": \"keys\": \"Spcae\" is not a key name"},
        {"unknown pad button", mapWithJump(R"({"keys": ["Space"], "padButtons": ["Triangle"]})"), "\"Triangle\""},
        {"misspelt field", mapWithJump(R"({"keys": ["Space"], "sensitivty": 3})"), "action \"Jump\": unknown field \"sensitivty\""},
        {"negative sensitivity", mapWithJump(R"({"keys": ["Space"], "sensitivity": -1})"), "\"sensitivity\""},
        {"dead zone of 1", mapWithJump(R"({"keys": ["Space"], "deadZone": 1})"), "\"deadZone\""},
        {"keys not a list", mapWithJump(R"({"keys": "Space"})"), "\"keys\" must be a list"},
        {"missing action", [] {
             // Erasing takes a statement of its own, so a lambda called on the spot builds this
             // text inside the table.
             nlohmann::json j = InputMap::builtIn().toJson();
             // The key has to match the built-in map's spelling: erase() of an absent key removes
             // nothing, and the map would then load without an error.
             j["actions"].erase("Dashh");
             return j.dump();
         }(), "action \"Dashh\" is missing"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = writeMap(c.text);
        // The path is the same for the cases in the table, so lines left from the case before
        // would raise the counts above 1.
        engine().log().clear();
        engine().input().setMap(InputMap{});  // so that falling back to the defaults shows
        EXPECT_FALSE(engine().input().loadMap(path));
        EXPECT_EQ(logLinesWith(path), 1) << "one message naming the file";
        EXPECT_EQ(logLinesWith(c.named), 1) << "naming the entry: " << c.named;
        EXPECT_TRUE(engine().input().map() == InputMap::builtIn());
    }
    engine().log().clear();
    // Unlike a missing settings file, a missing map file is a failure, again reported in one line.
    EXPECT_FALSE(engine().input().loadMap("/nonexistent/input.json"));
    EXPECT_EQ(logLinesWith("/nonexistent/input.json"), 1);
}

TEST_F(InputMapTest, MapSurvivesItsOwnJson) {
    InputMap map = InputMap::builtIn();
    // Only the name, the stick and its inversion are set. Comparing whole maps then also shows
    // that fields left at their defaults come back unchanged.
    InputAction extra;
    extra.name = "Aim";
    extra.stick = GamepadAxis::RightY;
    extra.invertStick = true;
    map.set(extra);
    InputMap back;
    std::string error;
    ASSERT_TRUE(InputMap::fromJson(map.toJson(), back, error)) << error;
    EXPECT_TRUE(back == map);
}

}  // namespace
}  // namespace deeplight
