// The run's set-up as the player meets it: saved key bindings hold from the
// first frame, whatever scene comes first; a damaged settings file of the
// game stops the start with its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/GameRunner.h"
#include "app/HeadlessFrontEnd.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

class GameRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("deeplight_runner_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Headless options on the shipped content.
    static AppOptions headless(const char* scene) {
        AppOptions o;
        o.headless = true;
        o.scene = scene;
        o.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
        return o;
    }

    fs::path dir_;
};

TEST_F(GameRunnerTest, SavedKeyBindingsHoldFromTheFirstFrame) {
    const std::string prefsFile = (dir_ / "prefs.json").string();
    {
        PreferenceStore store(prefsFile);
        store.setString("use", "C");
        store.setString("jump", "Spcae");  // not a key: Space stays
        ASSERT_TRUE(store.flush());
    }
    AppOptions options = headless(GameRunner::kDemoScene);  // no heroine of the game applies them here
    options.prefsPath = prefsFile;
    HeadlessFrontEnd frontEnd;
    GameRunner runner(options, frontEnd);
    std::string error;
    int code = 0;
    ASSERT_TRUE(runner.setUp(error, code)) << error;
    Input& input = runner.engine().input();

    input.setKey(KeyCode::C, true);
    input.setKey(KeyCode::Space, true);
    runner.runFrame();
    EXPECT_TRUE(input.buttonDown("Use"));
    EXPECT_TRUE(input.buttonDown("Jump"));
    input.setKey(KeyCode::C, false);
    input.setKey(KeyCode::Space, false);
    input.setKey(KeyCode::Z, true);  // the default "use" key no longer uses
    runner.runFrame();
    EXPECT_FALSE(input.button("Use"));
    EXPECT_TRUE(runner.engine().log().contains("\"jump\" = \"Spcae\" is not a key"));
}

TEST_F(GameRunnerTest, ADamagedSettingsFileStopsTheStartNamingIt) {
    std::ofstream(dir_ / "settings.json") << R"({"communityLink": ["https://example.com"]})";
    AppOptions options = headless(GameRunner::kDemoScene);
    options.contentDir = dir_.string();
    HeadlessFrontEnd frontEnd;
    GameRunner runner(options, frontEnd);
    std::string error;
    int code = 0;
    EXPECT_FALSE(runner.setUp(error, code));
    EXPECT_EQ(code, GameRunner::kExitFailed);
    EXPECT_NE(error.find("settings.json: \"communityLink\" must be a string"), std::string::npos) << error;
}

}  // namespace
}  // namespace deeplight
