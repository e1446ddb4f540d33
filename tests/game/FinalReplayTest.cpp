// The two recorded runs of "final_test" (tests/replays/final_test_home.replay
// and final_test_stay.replay): walk into the trigger, read the 16 lines with
// Z, pick an ending with the keys. Played back frame for frame they must end
// in their ending scene; the game plays them too:
//   build/src/app/deeplight --headless --lang 1 --replay tests/replays/final_test_home.replay
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "support/ShippedContent.h"

namespace deeplight {
namespace {

const std::string kReplays = std::string(DEEPLIGHT_SOURCE_DIR) + "/tests/replays/";

struct Ending {
    const char* replay;
    const char* scene;
    KeyCode move;     // highlights the option
    KeyCode confirm;  // picks it
};
constexpr Ending kEndings[] = {
    {"final_test_home.replay", "koncowka1", KeyCode::DownArrow, KeyCode::Return},
    {"final_test_stay.replay", "koncowka2", KeyCode::UpArrow, KeyCode::Z},
};

/// The keys of a run: (frame, key, down).
struct ScriptedKey {
    int frame;
    KeyCode key;
    bool down;
};
std::vector<ScriptedKey> finalScript(const Ending& e) {
    constexpr int kWalkFrames = 180;  // she reaches the trigger well before
    constexpr int kTapEvery = 20;     // frames between presses: the box needs none, a player a few
    std::vector<ScriptedKey> keys{{0, KeyCode::RightArrow, true}, {kWalkFrames, KeyCode::RightArrow, false}};
    int frame = kWalkFrames + kTapEvery;
    const auto tap = [&](KeyCode key) {
        keys.push_back({frame, key, true});
        keys.push_back({frame + 2, key, false});
        frame += kTapEvery;
    };
    for (int press = 0; press < 2 * 16; ++press) tap(KeyCode::Z);  // completes, then dismisses, each line
    tap(e.move);
    tap(e.confirm);
    return keys;
}
constexpr int kFramesAfterPick = 150;  // the end panel's 2 s of real time, and a little more

class FinalReplay : public test::ShippedContentFixture {
protected:
    FinalReplay() : ShippedContentFixture(registerGameTypes) { engine->prefs().setInt("language", 1); }
};

TEST_F(FinalReplay, EachRecordedRunEndsInItsEnding) {
    for (const Ending& e : kEndings) {
        SCOPED_TRACE(e.replay);
        std::ifstream in(kReplays + e.replay);
        ASSERT_TRUE(in) << "record it: build/tests/tests_game --gtest_also_run_disabled_tests --gtest_filter='*RecordTheEndings*'";
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        const nlohmann::json header = nlohmann::json::parse(line, nullptr, false);
        ASSERT_EQ(header.value("scene", ""), "final_test");
        ASSERT_TRUE(engine->scenes().openNow("final_test")) << engine->scenes().lastError();
        bool reached = false;
        while (std::getline(in, line)) {
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            InputFrame frame;
            std::string error;
            if (j.contains("input")) {
                ASSERT_TRUE(InputFrame::fromJson(j["input"], frame, error)) << error;
            }
            engine->input().apply(frame);
            engine->advanceFrame(j.value("dt", kFrameSec));
            reached = reached || engine->scenes().activeName() == e.scene;
        }
        EXPECT_TRUE(reached) << "the run never opened " << e.scene;
    }
}

/// Writes the two replays from finalScript(). Run it by hand after a change
/// of the final scene, the conversation's length or the heroine's walk:
///   build/tests/tests_game --gtest_also_run_disabled_tests --gtest_filter='*RecordTheEndings*'
TEST_F(FinalReplay, DISABLED_RecordTheEndings) {
    for (const Ending& e : kEndings) {
        ASSERT_TRUE(engine->scenes().openNow("final_test"));
        std::ofstream out(kReplays + e.replay);
        ASSERT_TRUE(out);
        out << nlohmann::json{{"deeplight-replay", 1}, {"scene", "final_test"}}.dump() << "\n";
        const std::vector<ScriptedKey> script = finalScript(e);
        const int frames = script.back().frame + kFramesAfterPick;
        std::size_t next = 0;
        for (int frame = 0; frame < frames; ++frame) {
            for (; next < script.size() && script[next].frame == frame; ++next) {
                engine->input().setKey(script[next].key, script[next].down);
            }
            nlohmann::json row{{"dt", kFrameSec}};
            const nlohmann::json input = engine->input().capture().toJson();
            if (!input.empty()) row["input"] = input;
            out << row.dump() << "\n";
            engine->advanceFrame(kFrameSec);
        }
        EXPECT_EQ(engine->scenes().activeName(), e.scene);
    }
}

}  // namespace
}  // namespace deeplight
