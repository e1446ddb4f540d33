// Every shipped level is proved by a recorded run, tests/replays/levelN.replay,
// that the level solver found (tools/levels/solve.sh): played back frame for
// frame as the game plays a replay, it must take all three batteries and the
// level's letter, reach the exit, store the next level and go on with Space
// (level 100: end in an ending). A level changed so that its run no longer
// gets through fails here; run the solver on it again, and a level it cannot
// solve is a level to fix. The game plays them too:
//   build/src/app/deeplight --prefs /tmp/watch.json --replay tests/replays/level5.replay
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/HeadlessFrontEnd.h"
#include "app/ReplayFile.h"
#include "flow/ShippedLevels.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "support/LevelProof.h"
#include "support/Sanitized.h"
#include "support/ShippedContent.h"

namespace deeplight {
namespace {

// Under AddressSanitizer a level's run costs some 0.4 s of CPU, a hundred of
// them most of a minute: the sanitizer build plays every fifth level and the
// two whose exits differ (30, 100); the normal build plays them all.
std::vector<int> levelsToPlay() {
    std::vector<int> levels = test::shippedLevels();
    if (test::kSanitizedBuild) {
        std::erase_if(levels, [](int n) { return n % 5 != 1 && n != 30 && n != test::kLastLevel; });
    }
    return levels;
}

std::string proofPath(int number) {
    return std::string(DEEPLIGHT_SOURCE_DIR) + "/tests/replays/level" + std::to_string(number) + ".replay";
}

class LevelProofTest : public test::ShippedContentFixture, public ::testing::WithParamInterface<int> {
protected:
    LevelProofTest() : ShippedContentFixture(registerGameTypes) {}
};

TEST_P(LevelProofTest, ItsRecordedRunFinishesTheLevel) {
    const int number = GetParam();
    const std::string path = proofPath(number);
    ASSERT_TRUE(std::filesystem::exists(path))
        << path << " is missing: a shipped level is proved by a run; find one with tools/levels/solve.sh " << number;
    Replay replay;
    std::string error;
    ASSERT_TRUE(Replay::load(path, replay, error)) << error;
    ASSERT_EQ(replay.scene, "level" + std::to_string(number)) << path;
    EXPECT_EQ(replay.prefs, test::levelEntryPrefs(number)) << "the game, playing it, enters the level as a player does";
    ASSERT_TRUE(test::enterLevel(*engine, number, error)) << error;
    test::LevelProof proof(*engine, number);
    proof.play(replay);
    EXPECT_EQ(proof.shortfall(), "") << "the level no longer finishes as recorded: run tools/levels/solve.sh " << number
                                     << " and fix the level if the solver cannot";
}

// The game's own replay player (what `deeplight --replay` runs) takes the
// first and the last shipped level's proof to the next level's loading screen.
TEST(LevelProof, TheGamePlaysAProofToTheNextLevel) {
    const std::vector<int> levels = test::shippedLevels();
    ASSERT_FALSE(levels.empty());
    for (const int number : {levels.front(), levels.back()}) {
        if (number == test::kLastLevel) continue;  // ends in an ending, played above
        SCOPED_TRACE("level" + std::to_string(number));
        AppOptions options;
        options.headless = true;
        options.contentDir = test::kShippedContent;
        options.replayFile = proofPath(number);
        HeadlessFrontEnd frontEnd;
        GameRunner runner(options, frontEnd, registerGameTypes);
        std::string error;
        int code = 0;
        ASSERT_TRUE(runner.setUp(error, code)) << error;
        while (runner.runFrame()) {
        }
        EXPECT_EQ(runner.finish(), GameRunner::kExitOk);
        EXPECT_EQ(runner.endState().scene, "preloader_uniwersal");
        EXPECT_EQ(runner.engine().prefs().getInt("lewel"), number + 1);
    }
}

// The proof is no proof if a run that stops short passes it.
TEST(LevelProof, ARunThatStopsShortProvesNothing) {
    Replay whole;
    std::string error;
    ASSERT_TRUE(Replay::load(proofPath(1), whole, error)) << error;
    const std::size_t frames = whole.frames.size();
    const struct {
        const char* what;
        std::size_t keep;  // frames of the run played
        bool input;        // with the recorded keys, or none
        const char* mentions;
    } cases[] = {
        {"standing still", frames, false, "0 of the three batteries"},
        {"the first third", frames / 3, true, "of the three batteries"},
        {"all but Space", frames - 4, true, "not the loading screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Replay cut = whole;
        cut.frames.resize(c.keep);
        if (!c.input) {
            for (ReplayFrame& f : cut.frames) f.input = InputFrame{};
        }
        test::ShippedGame game(registerGameTypes);
        ASSERT_TRUE(test::enterLevel(*game.engine, 1, error)) << error;
        test::LevelProof proof(*game.engine, 1);
        proof.play(cut);
        EXPECT_NE(proof.shortfall().find(c.mentions), std::string::npos) << proof.shortfall();
    }
}

TEST(LevelProof, EveryLevelProofBelongsToAShippedLevel) {
    const std::vector<int> levels = test::shippedLevels();
    for (const auto& entry : std::filesystem::directory_iterator(std::string(DEEPLIGHT_SOURCE_DIR) + "/tests/replays")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".replay" || !name.starts_with("level") ||
            name.find_first_not_of("0123456789", 5) != std::string::npos || name.size() == 5)
            continue;
        EXPECT_NE(std::find(levels.begin(), levels.end(), std::stoi(name.substr(5))), levels.end())
            << entry.path() << " proves a level that is not shipped";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelProofTest, ::testing::ValuesIn(levelsToPlay()),
                         [](const ::testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace deeplight
