// Replays: a run recorded once and played back twice ends the same both
// times, and the same as the recorded run; damaged replay files are refused
// with the line at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/GameRunner.h"
#include "app/HeadlessFrontEnd.h"
#include "app/ReplayFile.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("deeplight_replay_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Runs the game headless to the end; returns its end state.
    EndState runHeadless(AppOptions options) {
        options.headless = true;
        options.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
        HeadlessFrontEnd frontEnd;
        GameRunner runner(options, frontEnd);
        std::string error;
        int code = 0;
        EXPECT_TRUE(runner.setUp(error, code)) << error;
        while (runner.runFrame()) {
        }
        EXPECT_EQ(runner.finish(), GameRunner::kExitOk);
        return runner.endState();
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(ReplayTest, PlayedBackTwiceItEndsTheSameAsTheRecordedRun) {
    AppOptions record;
    record.scene = GameRunner::kDemoScene;
    record.autoplay = true;  // the heroine walks, jumps onto the platform, dashes
    record.recordFile = path("demo.replay");
    const EndState recorded = runHeadless(record);
    ASSERT_GT(recorded.frames, 400u);

    AppOptions play;
    play.replayFile = record.recordFile;  // the scene comes from the replay
    const EndState first = runHeadless(play);
    const EndState second = runHeadless(play);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, recorded) << recorded.toString() << "\n" << first.toString();

    // Without the input the run ends elsewhere: the replay did drive it.
    AppOptions idle;
    idle.scene = GameRunner::kDemoScene;
    idle.frames = static_cast<long>(recorded.frames);
    EXPECT_NE(runHeadless(idle).digest, recorded.digest);
}

TEST_F(ReplayTest, DamagedFilesAreRefusedWithTheLineAtFault) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"", "empty"},
        {"{\"something\": 1}\n", "not a replay"},
        {"{\"deeplight-replay\": 99}\n", "version 99"},
        {"{\"deeplight-replay\": 1, \"scene\": 3}\n", "scene"},
        {"{\"deeplight-replay\": 1}\n{\"dt\": 0.016}\nnot json\n", ":3: not JSON"},
        {"{\"deeplight-replay\": 1}\n{\"input\": {}}\n", ":2: a frame needs \"dt\""},
        {"{\"deeplight-replay\": 1}\n{\"dt\": -1}\n", ":2:"},
        {"{\"deeplight-replay\": 1}\n{\"dt\": 0.016, \"touches\": [[1, 2]]}\n", "[id, x, y]"},
        {"{\"deeplight-replay\": 1}\n{\"dt\": 0.016, \"input\": {\"held\": [\"NoSuchKey\"]}}\n", ":2:"},
    };
    for (const Case& c : cases) {
        const std::string file = path("bad.replay");
        std::ofstream(file) << c.text;
        Replay r;
        std::string error;
        EXPECT_FALSE(Replay::load(file, r, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
    Replay r;
    std::string error;
    EXPECT_FALSE(Replay::load(path("missing.replay"), r, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST_F(ReplayTest, DeepOrHugeValuesAreRefusedWithAShortMessage) {
    const std::string header = "{\"deeplight-replay\": 1}\n";
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {
        header + "{\"dt\": 0.016, \"touches\": " + deep + "}\n",
        "{\"deeplight-replay\": \"" + std::string(100000, 'v') + "\"}\n",
        header + "{\"dt\": 0.016, \"touches\": [[" + std::string(300, '[') + std::string(300, ']') + "]]}\n",
    };
    for (const std::string& text : cases) {
        const std::string file = path("hostile.replay");
        std::ofstream(file) << text;
        Replay r;
        std::string error;
        EXPECT_FALSE(Replay::load(file, r, error));
        EXPECT_LT(error.size(), file.size() + 200) << error.substr(0, 300);
    }
}

TEST_F(ReplayTest, EndlessOrHugeLinesAreRefusedWithoutReadingThemWhole) {
    Replay r;
    std::string error;
    EXPECT_FALSE(Replay::load("/dev/zero", r, error));
    EXPECT_NE(error.find("/dev/zero:1: the line is longer than"), std::string::npos) << error.substr(0, 200);

    const std::string file = path("long-line.replay");
    std::ofstream(file) << "{\"deeplight-replay\": 1}\n{\"dt\": 0.016, \"pad\": \"" << std::string(300000, 'x') << "\"}\n";
    EXPECT_FALSE(Replay::load(file, r, error));
    EXPECT_NE(error.find(":2: the line is longer than"), std::string::npos) << error.substr(0, 200);
}

TEST_F(ReplayTest, AnUnknownSceneIsAUsageError) {
    AppOptions o;
    o.headless = true;
    o.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
    o.scene = "no_such_scene";
    HeadlessFrontEnd frontEnd;
    GameRunner runner(o, frontEnd);
    std::string error;
    int code = 0;
    EXPECT_FALSE(runner.setUp(error, code));
    EXPECT_EQ(code, GameRunner::kExitUsage);
    EXPECT_NE(error.find("no_such_scene"), std::string::npos);
}

}  // namespace
}  // namespace deeplight
