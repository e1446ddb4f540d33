// Replays: a run recorded once and played back twice ends the same both
// times, and the same as the recorded run; damaged replay files are refused
// with the line at fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/GameRunner.h"
#include "app/HeadlessFrontEnd.h"
#include "app/ReplayFile.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/input/KeyCode.h"
#include "support/ReplayFrames.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

// Plays whole headless games through GameRunner and compares how they end, and feeds hand-written
// files to Replay::load to see what it takes and what it refuses. A recorded run leaves through
// recordFile and comes back through replayFile, so both ends of the format are tested together.
// The fixture keeps a scratch folder that lives for one test, so tests can write under fixed
// names. runHeadless expects a run that starts and ends well; tests that look at the state right
// after setUp, or expect it to fail, build their own runner.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side out of each other's
        // folder, which TearDown deletes whole.
        dir_ = fs::temp_directory_path() / ("deeplight_replay_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Runs the game headless to the end; returns its end state.
    EndState runHeadless(AppOptions options) {
        // The options come in by value, so these changes stay here and a caller can pass the same
        // object again for a second run.
        options.headless = true;
        options.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
        HeadlessFrontEnd frontEnd;
        GameRunner runner(options, frontEnd);
        std::string error;
        int code = 0;
        // EXPECT and not ASSERT: a fatal check returns without a value, which a function returning
        // EndState cannot do.
        EXPECT_TRUE(runner.setUp(error, code)) << error;
        // The condition does all the work: it runs one frame at a time until runFrame says the
        // game is over.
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
    // Two runs that both stopped at once would also end the same, so the recording must be long
    // enough for the comparison to mean something.
    ASSERT_GT(recorded.frames, 400u);

    // Neither scene nor autoplay is set here, so the moves can only come from the file's frames.
    AppOptions play;
    play.replayFile = record.recordFile;  // the scene comes from the replay
    const EndState first = runHeadless(play);
    const EndState second = runHeadless(play);
    // The two playbacks are compared with each other first, then with the recording: the first
    // check catches playback that varies, the second a recording that does not hold all that
    // shaped the run.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, recorded) << recorded.toString() << "\n" << first.toString();

    // Without the input the run ends elsewhere: the replay did drive it.
    AppOptions idle;
    idle.scene = GameRunner::kDemoScene;
    // The idle run gets the recorded frame count, so a different digest comes from the absent
    // input and not from a shorter or longer run.
    idle.frames = static_cast<long>(recorded.frames);
    EXPECT_NE(runHeadless(idle).digest, recorded.digest);
}

TEST_F(ReplayTest, DamagedFilesAreRefusedWithTheLineAtFault) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Lines are counted from 1 with the header as the first, so "not json" after a header and one
    // good frame is reported as ":3:". The prefs cases fail on an array in place of an object, on
    // 2.5, on 99999999999, which a 32-bit int cannot hold, and on an empty key.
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
        {"{\"deeplight-replay\": 1, \"prefs\": [1]}\n", ":1: \"prefs\""},
        {"{\"deeplight-replay\": 1, \"prefs\": {\"lewel\": 2.5}}\n", ":1: \"prefs\""},
        {"{\"deeplight-replay\": 1, \"prefs\": {\"lewel\": 99999999999}}\n", ":1: \"prefs\""},
        {"{\"deeplight-replay\": 1, \"prefs\": {\"\": 1}}\n", ":1: \"prefs\""},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file. The unnamed stream closes at the end of its
        // statement, so the text is on disk before load opens it.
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
    // A parser that recurses once per bracket without a limit would run out of stack on 100000
    // levels.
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
        // The message may hold the path and a little more, but must not quote the value: even the
        // smallest case, with 300 brackets each way, would add 600 characters.
        EXPECT_LT(error.size(), file.size() + 200) << error.substr(0, 300);
    }
}

TEST_F(ReplayTest, EndlessOrHugeLinesAreRefusedWithoutReadingThemWhole) {
    Replay r;
    std::string error;
    // This device never ends and never gives a newline, so a reader that fetched the whole line
    // before measuring it would not return.
    EXPECT_FALSE(Replay::load("/dev/zero", r, error));
    EXPECT_NE(error.find("/dev/zero:1: the line is longer than"), std::string::npos) << error.substr(0, 200);

    const std::string file = path("long-line.replay");
    // This line does end, but only after 300000 characters of padding; the ":2:" shows that the
    // limit holds for frame lines and not just for the header.
    std::ofstream(file) << "{\"deeplight-replay\": 1}\n{\"dt\": 0.016, \"pad\": \"" << std::string(300000, 'x') << "\"}\n";
    EXPECT_FALSE(Replay::load(file, r, error));
    EXPECT_NE(error.find(":2: the line is longer than"), std::string::npos) << error.substr(0, 200);
}

TEST_F(ReplayTest, ARepeatedFrameLineStandsForThatManyFrames) {
    const std::string header = "{\"deeplight-replay\": 1}\n";
    // The text stops after "repeat": so that each case adds its own value and closing brace: jump
    // + "500}\n" is one line standing for 500 frames.
    const std::string jump = "{\"dt\": 0.02, \"input\": {\"held\": [\"Space\"]}, \"repeat\": ";
    // One such line fits, two do not: with a limit of 1000 this gives 501, and 501 + 501 = 1002.
    const std::string half = std::to_string(Replay::kMaxFrames / 2 + 1);
    struct Case {
        std::string frames;    // the lines after the header
        std::size_t count;     // frames read, when it is read
        std::size_t jumps;     // of them with Space held
        const char* mentions;  // the refusal, when it is refused
    };
    // The limit counts the whole file: 1 + (kMaxFrames - 1) frames are just accepted, while one
    // frame after kMaxFrames is refused at ":3:", the line that goes over. 18446744073709551615 is
    // the largest unsigned 64-bit number, so it is refused as too many frames, not as a malformed
    // count.
    const Case cases[] = {
        {jump + "1}\n", 1, 1, nullptr},
        {jump + "500}\n{\"dt\": 0.01}\n", 501, 500, nullptr},
        {"{\"dt\": 0.01}\n" + jump + std::to_string(Replay::kMaxFrames - 1) + "}\n", Replay::kMaxFrames,
         Replay::kMaxFrames - 1, nullptr},
        {jump + "0}\n", 0, 0, ":2: \"repeat\" must be a whole number"},
        {jump + "-3}\n", 0, 0, ":2: \"repeat\" must be a whole number"},
        {jump + "2.5}\n", 0, 0, ":2: \"repeat\" must be a whole number"},
        {jump + "\"7\"}\n", 0, 0, ":2: \"repeat\" must be a whole number"},
        {jump + "1e300}\n", 0, 0, ":2: \"repeat\" must be a whole number"},
        {jump + "18446744073709551615}\n", 0, 0, ":2: more frames than a replay may hold"},
        {jump + std::to_string(Replay::kMaxFrames + 1) + "}\n", 0, 0, ":2: more frames than a replay may hold"},
        {jump + half + "}\n" + jump + half + "}\n", 0, 0, ":3: more frames than a replay may hold"},
        {jump + std::to_string(Replay::kMaxFrames) + "}\n{\"dt\": 0.01}\n", 0, 0, ":3: more frames than a replay may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames.substr(0, 160));
        const std::string file = path("repeat.replay");
        std::ofstream(file) << header << c.frames;
        Replay r;
        std::string error;
        const bool read = Replay::load(file, r, error);
        // The tests' own reader takes the same files the same way.
        std::string scene, testError;
        test::ReplayFrames frames;
        const bool testRead = test::readReplayFrames(file, scene, frames, testError);
        if (c.mentions) {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
            EXPECT_FALSE(testRead);
            EXPECT_NE(testError.find(c.mentions), std::string::npos) << testError;
            // After a refusal only the two messages count; whatever the readers left in their
            // frames is not looked at.
            continue;
        }
        ASSERT_TRUE(read) << error;
        ASSERT_TRUE(testRead) << testError;
        ASSERT_EQ(r.frames.size(), c.count);
        ASSERT_EQ(frames.size(), c.count);
        // Both the held key and the frame time must match, so a reader that repeated only one of
        // them would miss the expected count.
        const auto jumping = [](const ReplayFrame& f) { return f.input.keysHeld.any() && f.frameSec == 0.02f; };
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(r.frames.begin(), r.frames.end(), jumping)), c.jumps);
        // Comparing every 997th frame (0, 997, 1994 and so on) keeps the case with kMaxFrames
        // frames quick.
        for (std::size_t i = 0; i < c.count; i += 997) {
            EXPECT_EQ(frames[i].first, r.frames[i].frameSec);
            EXPECT_EQ(frames[i].second, r.frames[i].input);
        }
    }
}

TEST_F(ReplayTest, ASavedReplayWritesARunOfEqualFramesOnceAndReadsBackTheSame) {
    Replay run;
    run.scene = "level4";
    run.prefs = {{"language", 1}, {"lewel", 4}};
    // 1/60 has no exact decimal form, so the equality at the end holds only if save writes enough
    // digits to get the same float back.
    ReplayFrame idle{1.0f / 60.0f, {}, {}};
    ReplayFrame jump = idle;
    jump.input.keysHeld.set(static_cast<std::size_t>(KeyCode::Space));
    jump.input.keysDown.set(static_cast<std::size_t>(KeyCode::Space));
    // Five runs, 305 frames. The idle frame comes back after each jump, so equal frames may be
    // joined only when they are neighbours; merging all equal ones would lose the order.
    const std::vector<std::pair<ReplayFrame, int>> runs{{idle, 300}, {jump, 1}, {idle, 2}, {jump, 1}, {idle, 1}};
    for (const auto& [frame, count] : runs) run.frames.insert(run.frames.end(), count, frame);
    const std::string file = path("saved.replay");
    std::string error;
    ASSERT_TRUE(run.save(file, error)) << error;

    // The raw text is read first, because loading the file back could not tell one line with a
    // count from 300 equal lines.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u) << "the header and one line a run";
    EXPECT_NE(lines[1].find("\"repeat\":300"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].find("repeat"), std::string::npos) << "a single frame needs no count";

    Replay back;
    ASSERT_TRUE(Replay::load(file, back, error)) << error;
    EXPECT_EQ(back.scene, run.scene);
    EXPECT_EQ(back.prefs, run.prefs);
    EXPECT_EQ(back.frames, run.frames);
    // The parent folder does not exist: save has to report that and not create it.
    EXPECT_FALSE(run.save(path("no/such/folder.replay"), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(ReplayTest, TheStoredValuesInItsHeaderAreSetBeforeItsSceneOpensAndTheCommandLineWins) {
    const std::string file = path("entered.replay");
    std::ofstream(file) << "{\"deeplight-replay\": 1, \"scene\": \"demo\", \"prefs\": {\"lewel\": 7, \"language\": 5}}\n"
                        << "{\"dt\": 0.016}\n";
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
    options.replayFile = file;
    // This clashes on purpose with the 5 in the file's header, while "lewel" is given only there,
    // so the checks below tell the two sources apart.
    options.language = 2;
    HeadlessFrontEnd frontEnd;
    GameRunner runner(options, frontEnd);
    std::string error;
    int code = 0;
    ASSERT_TRUE(runner.setUp(error, code)) << error;
    // No frame has run yet, so both values must have been stored by setUp itself.
    EXPECT_EQ(runner.engine().prefs().getInt("lewel"), 7);
    EXPECT_EQ(runner.engine().prefs().getInt("language"), 2);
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
    // The failure comes back as a false result, an exit code and a message naming the scene, so
    // the caller can end with that code.
    EXPECT_FALSE(runner.setUp(error, code));
    EXPECT_EQ(code, GameRunner::kExitUsage);
    EXPECT_NE(error.find("no_such_scene"), std::string::npos);
}

}  // namespace
}  // namespace deeplight
