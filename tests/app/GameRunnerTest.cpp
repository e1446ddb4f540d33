// The run's set-up as the player meets it: saved key bindings hold from the
// first frame, whatever scene comes first; a damaged settings file of the
// game stops the start with its name; a scene that fails to load, first or
// later, leaves the player in the menu with the loader's reason on screen.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/GameRunner.h"
#include "app/ErrorScreen.h"
#include "app/HeadlessFrontEnd.h"
#include "app/StopSignals.h"
#include "app/sdl/OffscreenFrontEnd.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own for preference files and made-up content, and removes
// it afterwards.
class GameRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Within one process the path repeats, so SetUp wipes it before use.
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
        // The store lives in its own block, so it is flushed and gone before the runner opens the
        // same file.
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

    // Both keys go down before the first frame runs, so bindings applied any later than set-up
    // would miss this press.
    input.setKey(KeyCode::C, true);
    input.setKey(KeyCode::Space, true);
    runner.runFrame();
    EXPECT_TRUE(input.buttonDown("Use"));
    EXPECT_TRUE(input.buttonDown("Jump"));
    // Releasing C and Space first means that a held "Use" in the next frame could come only from
    // Z.
    input.setKey(KeyCode::C, false);
    input.setKey(KeyCode::Space, false);
    input.setKey(KeyCode::Z, true);  // the default "use" key no longer uses
    runner.runFrame();
    EXPECT_FALSE(input.button("Use"));
    EXPECT_TRUE(runner.engine().log().contains("\"jump\" = \"Spcae\" is not a key"));
}

TEST_F(GameRunnerTest, TheLanguageFromTheCommandLineIsStoredForGood) {
    const std::string prefsFile = (dir_ / "prefs.json").string();
    AppOptions options = headless(GameRunner::kDemoScene);
    options.prefsPath = prefsFile;
    options.language = 8;
    {
        HeadlessFrontEnd frontEnd;
        GameRunner runner(options, frontEnd);
        std::string error;
        int code = 0;
        ASSERT_TRUE(runner.setUp(error, code)) << error;
        // Checked while the engine still lives, so the write cannot be credited to its shutdown.
        // The file is read again only after the runner has gone.
        EXPECT_FALSE(runner.engine().prefs().hasUnflushedWrites()) << "flushed like the menu's language buttons";
    }
    PreferenceStore reread(prefsFile);
    EXPECT_EQ(reread.getInt("language"), 8);
}

TEST_F(GameRunnerTest, ADamagedSettingsFileStopsTheStartNamingIt) {
    fs::create_directories(dir_ / "scenes");
    // The JSON is well formed but holds an array where a string belongs, so this tests the check
    // of the value's type and not the parser.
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

TEST_F(GameRunnerTest, AContentFolderWithoutTheGamesContentIsAFailedStartWithOneMessage) {
    fs::create_directories(dir_ / "empty");
    std::ofstream(dir_ / "plain-file") << "not a folder";
    // Four ways for the folder to be unusable: missing, a name the file system rejects, a plain
    // file, and a folder with nothing in it. The 300-letter name makes the path lookup itself
    // fail, which is a different error from "not found".
    const std::string cases[] = {
        (dir_ / "no-such-folder").string(),
        (dir_ / std::string(300, 'n')).string(),  // longer than a file name may be
        (dir_ / "plain-file").string(),
        (dir_ / "empty").string(),
    };
    for (const std::string& dir : cases) {
        AppOptions options = headless(GameRunner::kDemoScene);
        options.contentDir = dir;
        HeadlessFrontEnd frontEnd;
        GameRunner runner(options, frontEnd);
        std::string error;
        int code = 0;
        EXPECT_FALSE(runner.setUp(error, code)) << dir;
        EXPECT_EQ(code, GameRunner::kExitFailed) << dir;
        // rfind with start position 0 can match only at the very beginning, so this is a "starts
        // with" test.
        EXPECT_EQ(error.rfind("content folder ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(GameRunnerTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    AppOptions options = headless(GameRunner::kDemoScene);
    // /dev/full opens normally and refuses the data with "no space left", so the failure shows
    // only when the picture is written or flushed.
    options.screenshots = {{"/dev/full", 0.1}};  // a disk that is always full
    OffscreenFrontEnd frontEnd;
    GameRunner runner(options, frontEnd);
    std::string error;
    int code = 0;
    ASSERT_TRUE(runner.setUp(error, code)) << error;
    // Runs until the runner itself reports the end; the failed screenshot must not keep the run
    // going for ever.
    while (runner.runFrame()) {
    }
    EXPECT_EQ(runner.finish(), GameRunner::kExitFailed);
    // The log must not report a picture that was never stored.
    EXPECT_FALSE(runner.engine().log().contains("screenshot /dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is never removed";
}

TEST_F(GameRunnerTest, AStopSignalEndsTheRunInOrderAndSavesWhatWasNotYetSaved) {
    // Each signal gets its own preference file, so a value saved in one round cannot make the next
    // one pass.
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string prefsFile = (dir_ / ("prefs-" + std::to_string(number) + ".json")).string();
        AppOptions options = headless(GameRunner::kDemoScene);
        options.prefsPath = prefsFile;
        // The time limit is far longer than the two frames run here, so the end of the run is due
        // to the signal and not to the clock.
        options.seconds = 100.0;
        HeadlessFrontEnd frontEnd;
        GameRunner runner(options, frontEnd);
        std::string error;
        int code = 0;
        ASSERT_TRUE(runner.setUp(error, code)) << error;
        // The handlers must be in place before raise, since the default action of these three
        // signals would end the whole test process.
        StopSignals::install();
        ASSERT_TRUE(runner.runFrame());
        runner.engine().prefs().setInt("lewel", 31);  // level 30's exit writes it without a flush
        // raise returns only after the handler has run, so the very next runFrame must already see
        // the stop. For SIGTERM, which is 15 on Linux, the exit code is kExitSignalBase + 15.
        std::raise(number);
        EXPECT_FALSE(runner.runFrame()) << number;
        EXPECT_EQ(runner.finish(), GameRunner::kExitSignalBase + number);
        // The next round expects its first runFrame to return true, so no stop may be left over
        // from this one.
        StopSignals::clear();
        // The runner is still in scope here, so the value must have reached the file by the end of
        // finish, not through a destructor.
        EXPECT_EQ(PreferenceStore(prefsFile).getInt("lewel"), 31) << "saved before the engine went: " << number;
    }
}

}  // namespace
}  // namespace deeplight

namespace deeplight {
namespace {

/// A content folder of two scenes: a menu with a camera, and a scene whose
/// camera has a misspelt field.
class BrokenSceneTest : public GameRunnerTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because it deletes and recreates dir_; scene files written
        // earlier would be lost.
        GameRunnerTest::SetUp();
        fs::create_directories(dir_ / "scenes");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(dir_ / "scenes" / "menu.json")
            << R"({"objects": [{"name": "Camera", "position": [0, 0, -10],
                  "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]}]})";
        std::ofstream(dir_ / "scenes" / "broken.json")
            << R"({"objects": [{"name": "Lamp",
                  "components": [{"type": "Camera", "fields": {"orthographicSiz": 5}}]}]})";
    }
    AppOptions options(const char* scene) const {
        AppOptions o = headless(scene);
        o.contentDir = dir_.string();
        return o;
    }
    /// Pixels of the notice's text colour (pale yellow) in the banner's strip.
    static int noticeInk(const OffscreenFrontEnd& frontEnd) {
        const SDL_Surface* s = frontEnd.surface();
        int ink = 0;
        // Only the top 90 rows are scanned, so similar colours lower in the picture do not count.
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
                // The upper limit on blue separates yellow from white: (255, 255, 255) passes the
                // red and green tests but fails on blue.
                ink += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 170 && (p & 0xFF) < 150;
            }
        return ink;
    }
    /// The loader's message names the file, the object, the component and the field.
    static void expectLoaderMessage(const std::string& text) {
        // The closing quote in "field 'orthographicSiz'" stops the correct name from matching it.
        // The last part, "orthographicSize", is longer than the misspelt name, so it is found only
        // if the message also gives the right spelling.
        for (const char* part : {"broken.json", "object 'Lamp'", "component 'Camera'", "field 'orthographicSiz'",
                                 "unknown field", "orthographicSize"})
            EXPECT_NE(text.find(part), std::string::npos) << "missing " << part << " in: " << text;
    }
};

TEST_F(BrokenSceneTest, ABrokenFirstSceneStartsInTheMenuWithTheReasonOnScreen) {
    OffscreenFrontEnd frontEnd;
    GameRunner runner(options("broken"), frontEnd);
    std::string error;
    int code = 0;
    // A broken first scene still counts as a successful start, because the runner falls back to
    // the menu.
    ASSERT_TRUE(runner.setUp(error, code)) << error;
    EXPECT_EQ(runner.engine().scenes().activeName(), GameRunner::kMenuScene);
    const double now = runner.engine().clock().realTime();
    EXPECT_TRUE(runner.notice().visible(now));
    expectLoaderMessage(runner.notice().text());

    TouchControls touch;
    frontEnd.draw(runner.engine(), touch);
    EXPECT_GT(noticeInk(frontEnd), 200) << "the notice is not in the picture";
    // Frames run until the notice expires or the run ends; if the run ended first, the ink check
    // below would still find the notice.
    while (runner.notice().visible(runner.engine().clock().realTime()) && runner.runFrame()) {
    }
    frontEnd.draw(runner.engine(), touch);
    EXPECT_EQ(noticeInk(frontEnd), 0) << "the notice stays up after its time";
}

TEST_F(BrokenSceneTest, ABrokenSceneOpenedLaterGoesBackToTheMenuWithTheReason) {
    HeadlessFrontEnd frontEnd;
    GameRunner runner(options(GameRunner::kMenuScene), frontEnd);
    std::string error;
    int code = 0;
    ASSERT_TRUE(runner.setUp(error, code)) << error;
    // No notice after a good start, so the one seen later must come from the failed load.
    EXPECT_FALSE(runner.notice().visible(runner.engine().clock().realTime()));

    runner.engine().scenes().load("broken");
    // One frame is enough: by its end the load has failed and the menu is active again.
    runner.runFrame();
    ASSERT_NE(runner.engine().activeScene(), nullptr);
    EXPECT_EQ(runner.engine().scenes().activeName(), GameRunner::kMenuScene);
    EXPECT_NE(runner.engine().activeScene()->find("Camera"), nullptr) << "the menu's own objects are there";
    EXPECT_TRUE(runner.notice().visible(runner.engine().clock().realTime()));
    expectLoaderMessage(runner.notice().text());
}

TEST_F(BrokenSceneTest, ABrokenMenuLeavesTheBuiltInErrorScreenWithTheReasonAndQuit) {
    // Replaces the good menu from SetUp, so the requested scene and the fallback both fail and
    // only the built-in screen is left.
    std::ofstream(dir_ / "scenes" / "menu.json") << R"({"objects": [{"name": "Lamp",
        "components": [{"type": "Camera", "fields": {"orthographicSiz": 5}}]}]})";
    OffscreenFrontEnd frontEnd;
    GameRunner runner(options("broken"), frontEnd);
    std::string error;
    int code = 0;
    ASSERT_TRUE(runner.setUp(error, code)) << error;
    EXPECT_EQ(runner.engine().scenes().activeName(), kErrorScreenScene);
    // The reference is used again after runFrame, which is valid only while the error screen stays
    // the active scene.
    Scene& screen = *runner.engine().activeScene();
    const SceneObject* message = screen.find("Message");
    ASSERT_NE(message, nullptr);
    const std::string shown = message->getComponent<UIText>()->text;
    EXPECT_NE(shown.find("menu.json"), std::string::npos) << shown;
    EXPECT_NE(shown.find("field 'orthographicSiz'"), std::string::npos) << shown;

    // A frame passes before the click to show that the run carries on with the error screen and
    // does not end by itself.
    ASSERT_TRUE(runner.runFrame());
    SceneObject* quit = screen.find("Quit");
    ASSERT_NE(quit, nullptr);
    // The click is made directly on the component, without pointer input, and takes effect in the
    // next runFrame. Leaving this way is a normal exit, so finish returns kExitOk.
    quit->getComponent<UIButton>()->click();
    EXPECT_FALSE(runner.runFrame()) << "Quit ends the run";
    EXPECT_EQ(runner.finish(), GameRunner::kExitOk);
}

}  // namespace
}  // namespace deeplight
