// A player finishes every level with the keyboard alone, along the level's
// route (tools/levels/routes/levelN.route): walks, jumps, dashes, climbs,
// swims and strikes to the three batteries and the letter, opens the lock,
// enters the exit and presses Space to go on. Set DEEPLIGHT_LEVEL_REPLAY to a
// file name prefix to also write each run as a replay (PREFIXlevel1.replay
// ...), to watch it in the game window (--replay).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogue/DialogueChoice.h"
#include "flow/ShippedFlowContent.h"
#include "flow/ShippedLevels.h"
#include "flow/zarzadca.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"
#include "support/LevelProof.h"
#include "support/LevelRoute.h"
#include "support/RouteWalker.h"

namespace deeplight::test {
namespace {

class LevelPlaythroughTest : public ShippedFlowFixture, public ::testing::WithParamInterface<int> {
protected:
    LevelPlaythroughTest() {
        // Leaving a level ends the run here, not in the next level (or the ending).
        for (const char* next : {"preloader_uniwersal", "koncowka1"}) {
            engine->scenes().registerScene(next, [](Scene&, std::string&) { return true; });
        }
    }
    void startReplay(const std::string& level) {
        if (const char* prefix = std::getenv("DEEPLIGHT_LEVEL_REPLAY")) {
            replay.open(std::string(prefix) + level + ".replay");
            replay << nlohmann::json{{"deeplight-replay", 1}, {"scene", level}}.dump() << "\n";
            walker.onFrame = [this](const InputFrame& input) {
                replay << nlohmann::json{{"dt", kFrameSec}, {"input", input.toJson()}}.dump() << "\n";
            };
        }
    }

    void key(KeyCode k, bool down) { walker.key(k, down); }
    void step() { walker.step(); }
    Vec2 heroine() const { return walker.heroine(); }
    const PlayerController& controller() const { return walker.controller(); }
    bool walk(const RouteLeg& leg) { return walker.walk(leg); }
    void release() { walker.release(); }
    /// The last level ends in its conversation, not at an exit: its route
    /// walks into it, reads it and picks going home; the end panel shows and
    /// the first ending opens 2 s later.
    void goHome() {
        EXPECT_FALSE(controller().canMove) << "the final conversation holds her";
        const std::vector<DialogueChoice*> choices = componentsOf<DialogueChoice>(*engine->activeScene());
        ASSERT_EQ(choices.size(), 1u);
        EXPECT_TRUE(choices[0]->object().activeInHierarchy()) << "the choice follows the last line";
        for (int i = 0; i < 180 && engine->scenes().activeName() != "koncowka1"; ++i) step();
        EXPECT_EQ(engine->scenes().activeName(), "koncowka1") << "the end panel, then the first ending";
    }

    RouteWalker walker{*engine};
    std::ofstream replay;
};

std::string routePath(int number) { return shippedRouteFolder() + "/level" + std::to_string(number) + ".route"; }

TEST(LevelRoutes, EveryShippedLevelHasARouteToItsExit) {
    for (const int number : shippedLevels()) {
        LevelRoute route;
        std::string error;
        EXPECT_TRUE(readLevelRoute(routePath(number), route, error))
            << error << ": a level nobody has finished does not ship";
    }
}

TEST(LevelRoutes, EveryShippedRouteWrittenOutReadsBackAsTheSameLegs) {
    // The solver writes the legs it found back into a route; what it writes
    // must walk as what it found.
    const std::string path = ::testing::TempDir() + "/written.route";
    for (const int number : shippedLevels()) {
        LevelRoute route, again;
        std::string error;
        ASSERT_TRUE(readLevelRoute(routePath(number), route, error)) << error;
        std::ofstream(path) << "# a comment that stays\n";
        ASSERT_TRUE(writeLevelRoute(path, route, error)) << error;
        ASSERT_TRUE(readLevelRoute(path, again, error)) << error;
        EXPECT_TRUE(again.legs == route.legs) << "level" << number;
        std::ifstream in(path);
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first, "# a comment that stays");
    }
}

TEST(LevelRoutes, AFaultyRouteIsRefusedWithItsLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"to 3 : fine\nto 4 jump : no number\n", ":2: \"jump\" needs a number"},
        {"walk 3 : a leg\n", ":1: a leg starts with \"to X\""},
        {"to 3 fly : up\n", ":1: unknown word \"fly\""},
        {"to 3 hold left : both\n", ":1: \"hold\" is followed by up or down"},
        {"to 3 walljumps : a shaft\n", ":1: \"walljumps\" climbs until a height"},
        {"to 3 hold up free until : a dive\n", ":1: \"until\" ends the leg at a height"},
        {"to 3\n", ":1: a leg ends with \" : \""},
        {"# nothing\n", "the route has no legs"},
    };
    const std::string path = ::testing::TempDir() + "/faulty.route";
    for (const auto& c : cases) {
        std::ofstream(path) << c.text;
        LevelRoute route;
        std::string error;
        EXPECT_FALSE(readLevelRoute(path, route, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_P(LevelPlaythroughTest, APlayerFinishesTheLevelWithTheKeyboard) {
    const int number = GetParam();
    const std::string level = "level" + std::to_string(number);
    LevelRoute route;
    std::string error;
    ASSERT_TRUE(readLevelRoute(routePath(number), route, error)) << error;
    PreferenceStore& prefs = engine->prefs();
    prefs.setInt("language", 1);
    prefs.setInt("lewel", number);
    startReplay(level);
    ASSERT_TRUE(engine->scenes().openNow(level)) << engine->scenes().lastError();
    ASSERT_EQ(engine->scenes().activeName(), level);
    for (int i = 0; i < 30; ++i) step();  // she lands and the caption shows
    const int batteriesBefore = prefs.getInt("ilebaterii");

    for (const RouteLeg& leg : route.legs) {
        ASSERT_TRUE(walk(leg)) << leg.what << ": she is at " << heroine().x << ", " << heroine().y;
    }
    release();
    EXPECT_EQ(prefs.getInt("ilebaterii"), batteriesBefore + 3);
    if (kLetterOfLevel.count(number)) {
        EXPECT_EQ(prefs.getInt("lit" + std::to_string(kLetterOfLevel.at(number))), 1) << "the letter of the level";
    }
    ASSERT_NE(zarzadca::instance.get(), nullptr);
    EXPECT_EQ(zarzadca::instance->baterie, 3.0f);
    if (number == kLastLevel) {
        goHome();
        replay.close();
        return;
    }
    EXPECT_EQ(prefs.getInt("lewel"), number + 1) << "the exit stores the next level";
    EXPECT_EQ(prefs.getInt("ktorylevel"), number + 1);
    EXPECT_FALSE(controller().canMove) << "the exit holds her";

    for (int i = 0; i < 150; ++i) step();  // panels, the time in darkness, then the prompt
    key(KeyCode::Space, true);
    step();
    key(KeyCode::Space, false);
    step();
    step();
    EXPECT_EQ(engine->scenes().activeName(), "preloader_uniwersal") << "Space leads on";
    replay.close();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPlaythroughTest, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace deeplight::test
