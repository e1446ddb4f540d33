// The game's shipped settings (content/settings.json): the values a good file
// sets, no settings and a message naming the file and entry for a damaged
// one, and the engine reading the file of its content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/Engine.h"
#include "platform/GameSettings.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

// Loads settings text from a real file and checks what GameSettings, used directly or through an
// Engine whose contentDir is the test folder, makes of it. SetUp() creates the folder, write()
// puts the text into its one settings file, and TearDown() deletes the folder with all in it. A
// second write() in a test replaces the first, so a file has to be loaded before the next one is
// written.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of one another's folder.
        // Tests within one process get the same path, which works because they run in turn and
        // TearDown() empties it.
        dir_ = fs::temp_directory_path() / ("deeplight_settings_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path write(const std::string& text) {
        const fs::path file = dir_ / GameSettings::kFileName;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller can load the path.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path dir_;
};

TEST_F(GameSettingsTest, AGoodFileGivesItsStringsAndAMissingOneNone) {
    GameSettings settings;
    std::string error;
    ASSERT_TRUE(settings.load(write(R"({"communityLink": "https://example.com/x", "empty": ""})"), error)) << error;
    EXPECT_EQ(settings.getString("communityLink"), "https://example.com/x");
    EXPECT_TRUE(settings.hasKey("empty"));
    // A stored empty string counts as a value: the default is for absent keys, not for empty ones.
    EXPECT_EQ(settings.getString("empty", "default"), "");
    EXPECT_FALSE(settings.hasKey("other"));
    EXPECT_EQ(settings.getString("other", "default"), "default");

    // Loading again replaces everything, and a missing file is no error but leaves nothing.
    ASSERT_TRUE(settings.load(dir_ / "none.json", error));
    EXPECT_FALSE(settings.hasKey("communityLink"));
    EXPECT_EQ(settings.loadError(), "");
}

TEST_F(GameSettingsTest, ADamagedFileLeavesNoSettingsAndNamesTheEntry) {
    struct Case {
        std::string text;
        const char* mentions;
    };
    // The last text is well-formed JSON, so only its size can refuse it: kMaxFileBytes letters
    // plus the 12 characters around them. In the "nested" and "missing" cases the valid "good"
    // entry comes first, so a loader that kept entries as it went would leave it behind.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"communityLink\": \"https://a.example\"", "not JSON"},
        {"[\"https://a.example\"]", "one object"},
        {"\"https://a.example\"", "one object"},
        {R"({"good": "x", "communityLink": 3})", "\"communityLink\" must be a string"},
        {R"({"good": "x", "nested": {"a": "b"}})", "\"nested\" must be a string"},
        {R"({"good": "x", "missing": null})", "\"missing\" must be a string"},
        {"{\"good\": \"" + std::string(GameSettings::kMaxFileBytes, 'a') + "\"}", "more than a settings file holds"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters because the oversized case would flood the failure output.
        SCOPED_TRACE(c.text.substr(0, 60));
        GameSettings settings;
        std::string error;
        const fs::path file = write(c.text);
        EXPECT_FALSE(settings.load(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(settings.loadError(), error);
        EXPECT_FALSE(settings.hasKey("good"));  // nothing of half a file
    }
}

TEST_F(GameSettingsTest, TheEngineReadsTheFileOfItsContentFolder) {
    write(R"({"communityLink": "https://example.com/x"})");
    EngineConfig config;
    config.contentDir = dir_.string();
    config.echoLog = false;
    {
        // Constructing the engine is enough to read the file; no load call follows.
        Engine engine(config);
        EXPECT_EQ(engine.settings().getString("communityLink"), "https://example.com/x");
    }
    write("{oops");
    // A damaged file does not stop the engine from being built: the error is kept in loadError()
    // and also written to the log.
    Engine damaged(config);
    EXPECT_FALSE(damaged.settings().hasKey("communityLink"));
    EXPECT_NE(damaged.settings().loadError(), "");
    EXPECT_TRUE(damaged.log().contains("settings.json: not JSON"));

    Engine codeOnly(EngineConfig{.contentDir = "", .prefsPath = "", .echoLog = false});  // scenes made in code
    EXPECT_FALSE(codeOnly.settings().hasKey("communityLink"));
}

}  // namespace
}  // namespace deeplight
