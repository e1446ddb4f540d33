// A level loaded again (a death without a checkpoint) is built from the
// content parsed at its first load: the same scene as one read from disk,
// and the same run after the same input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/HeadlessFrontEnd.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"

namespace deeplight {
namespace {

/// A minute of level 2 with the right arrow held: she meets the spikes and
/// the level reloads again and again.
constexpr const char* kReplay = DEEPLIGHT_SOURCE_DIR "/bench/replays/level2_spikes.replay";
constexpr long kFrames = 1200;

struct ReplayRun {
    EndState end;
    std::uint64_t scenesOpened = 0;
};

ReplayRun play(bool keepParsed) {
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
    options.replayFile = kReplay;
    options.frames = kFrames;
    HeadlessFrontEnd frontEnd;
    GameRunner runner(options, frontEnd, registerGameTypes);
    std::string error;
    int code = 0;
    EXPECT_TRUE(runner.setUp(error, code)) << error;
    runner.content()->files().setKeepParsed(keepParsed);
    while (runner.runFrame()) {
    }
    runner.finish();
    return {runner.endState(), runner.engine().scenes().openedCount()};
}

TEST(KeptContentReload, ALevelBuiltFromKeptContentIsTheOneReadFromDisk) {
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
    options.scene = "level2";
    HeadlessFrontEnd frontEnd;
    GameRunner runner(options, frontEnd, registerGameTypes);
    std::string error;
    int code = 0;
    ASSERT_TRUE(runner.setUp(error, code)) << error;
    SceneManager& scenes = runner.engine().scenes();
    const std::uint64_t fromDisk = EndState::digestOf(*scenes.active());
    const std::size_t objects = scenes.active()->objectCount();
    ASSERT_TRUE(scenes.openNow("level2"));  // from what the first load parsed
    EXPECT_EQ(EndState::digestOf(*scenes.active()), fromDisk);
    EXPECT_EQ(scenes.active()->objectCount(), objects);
}

TEST(KeptContentReload, TheSameInputEndsTheSameWithAndWithoutKeptContent) {
    const ReplayRun kept = play(true);
    const ReplayRun read = play(false);
    ASSERT_GE(kept.scenesOpened, 4u) << "the run must reload the level a few times";
    EXPECT_EQ(kept.scenesOpened, read.scenesOpened);
    EXPECT_EQ(kept.end, read.end) << kept.end.toString() << "\n" << read.end.toString();
}

/// Every level the game ships (content/levels/*.tmj): levels are added often.
std::vector<std::string> shippedLevels() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DEEPLIGHT_SOURCE_DIR "/content/levels")) {
        if (entry.path().extension() == ".tmj") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Five seconds of `level` left to itself (its platforms, hazards and
/// enemies move); `reloaded` plays it as built again from what its first
/// load prepared, as after a death, instead of as read from disk.
EndState settle(const std::string& level, bool reloaded) {
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
    options.scene = level;
    options.frames = 300;
    HeadlessFrontEnd frontEnd;
    GameRunner runner(options, frontEnd, registerGameTypes);
    std::string error;
    int code = 0;
    EXPECT_TRUE(runner.setUp(error, code)) << error;
    if (reloaded) {
        EXPECT_TRUE(runner.engine().scenes().openNow(level));
    } else {
        runner.content()->files().setKeepParsed(false);
        EXPECT_TRUE(runner.engine().scenes().openNow(level));  // read and parsed again, nothing prepared
    }
    while (runner.runFrame()) {
    }
    runner.finish();
    return runner.endState();
}

TEST(KeptContentReload, EveryShippedLevelRebuiltFromWhatItsFirstLoadPreparedPlaysAsOneReadFromDisk) {
    const std::vector<std::string> levels = shippedLevels();
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        const EndState fromDisk = settle(level, false);
        const EndState rebuilt = settle(level, true);
        EXPECT_EQ(rebuilt, fromDisk) << level << "\n" << rebuilt.toString() << "\n" << fromDisk.toString();
    }
}

}  // namespace
}  // namespace deeplight
