// A player finishes the levels with the keyboard alone: walks and jumps to
// the three batteries and the letter (through the false wall, the key-card
// door, the teleport pad and the switch's gate on the way), opens the lock,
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

#include "flow/ShippedFlowContent.h"
#include "flow/ShippedLevels.h"
#include "flow/zarzadca.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

/// One leg of a route: walk to `x`; with `jumpFrom`, jump once on passing
/// it (in the leg's direction); with `pressZ`, flip the wall switch first; with `aboveY`, the leg ends
/// as soon as she is that high (sent up by a teleport pad); with
/// `dashAfter`, dash that many frames into the jump.
struct Leg {
    float x;
    std::optional<float> jumpFrom;
    const char* what;
    bool pressZ = false;
    std::optional<float> aboveY = {};
    std::optional<int> dashAfter = {};
    bool wallJumps = false;  ///< climb a shaft: jump at the wall ahead, then off each wall she slides on, until aboveY
};

struct Route {
    const char* level;
    int number;  ///< the level's number
    int letter;  ///< the artefact letter it holds, 0 for none
    std::vector<Leg> legs;
};

/// The routes, read off the maps.
const Route kRoutes[] = {
    {"level1", 1, 1,
     {{13.5f, {}, "battery 1"},
      {18.5f, 14.5f, "onto the block: battery 2"},
      {27.5f, 19.3f, "across to the ledge"},
      {34.5f, 30.3f, "up to the platform: battery 3"},
      {40.5f, 35.3f, "up to the letter"},
      {52.5f, {}, "down and on to the lock"},
      {58.5f, {}, "into the exit"}}},
    {"level2", 2, 2,
     {{3.5f, {}, "back into the false wall: the letter"},
      {11.5f, {}, "battery 1"},
      {19.5f, 13.0f, "over the spikes: battery 2"},
      {22.0f, 19.8f, "onto the step"},
      {25.5f, 22.2f, "up to the key card"},
      {31.0f, {}, "down to the floor"},
      {33.8f, {}, "through the key-card door"},
      {44.5f, {}, "battery 3"},
      {56.5f, {}, "the lock"},
      {61.5f, {}, "into the exit"}}},
    {"level3", 3, 3,
     {{10.5f, {}, "battery 1"},
      {24.0f, {}, "the crate onto the teleport pad: up to the shelf", false, 8.0f},
      {30.0f, {}, "battery 2 on the shelf"},
      {34.0f, {}, "down off the shelf"},
      {38.2f, {}, "to the switch, flipping it: through the gate", true},
      {45.5f, {}, "battery 3"},
      {48.0f, 45.8f, "onto the step"},
      {51.5f, 48.3f, "up to the letter"},
      {58.5f, {}, "down and on to the lock"},
      {64.5f, {}, "into the exit"}}},
    {"level4", 4, 0,
     {{12.0f, {}, "to the first pit"},
      {20.5f, 12.6f, "over it: battery 1"},
      {25.0f, {}, "the first checkpoint"},
      {28.0f, {}, "to the second pit"},
      {37.0f, 28.6f, "over it"},
      {43.5f, 38.2f, "up onto the block: battery 2"},
      {51.0f, {}, "down: the second checkpoint"},
      {53.0f, {}, "to the widest pit"},
      {64.0f, 53.6f, "over it with a dash", false, {}, 10},
      {66.0f, 64.2f, "onto the first step"},
      {69.5f, 66.4f, "onto the second: battery 3"},
      {76.5f, {}, "down to the lock"},
      {81.5f, {}, "into the exit"}}},
    {"level5", 5, 0,
     {{13.5f, 10.8f, "onto the first step"},
      {17.5f, 14.2f, "onto the second"},
      {24.5f, 18.6f, "up onto the shelf: battery 1"},
      {33.5f, {}, "battery 2"},
      {37.5f, {}, "to the switch, flipping it: the gate rises", true},
      {41.5f, {}, "off the shelf's end: the checkpoint"},
      {48.0f, {}, "through the gate"},
      {52.5f, {}, "battery 3"},
      {57.0f, {}, "the second checkpoint"},
      {61.5f, 58.6f, "onto the first block"},
      {67.5f, 63.2f, "across to the second"},
      {72.5f, {}, "down to the lock"},
      {76.5f, {}, "into the exit"}}},
    {"level6", 6, 4,
     {{7.5f, {}, "battery 1"},
      {17.0f, 10.2f, "over the spikes and down to the first ledge"},
      {20.5f, {}, "the first checkpoint"},
      {25.8f, 21.6f, "over the second strip"},
      {32.5f, 25.9f, "up to the letter's ledge"},
      {35.5f, {}, "off its end, down to the second ledge"},
      {33.5f, {}, "back for battery 2"},
      {43.0f, 34.4f, "over the strip and down"},
      {45.5f, {}, "the second checkpoint"},
      {52.0f, 46.4f, "over the strip"},
      {56.5f, {}, "down to the floor: battery 3"},
      {63.0f, 57.4f, "over the spikes"},
      {65.5f, 63.0f, "onto the block"},
      {70.5f, {}, "down to the lock"},
      {74.5f, {}, "into the exit"}}},
    {"level7", 7, 0,
     {{12.5f, 9.3f, "onto the block: battery 1"},
      {19.0f, {}, "down: the checkpoint"},
      {26.5f, {}, "onto the pad: over the wall to the shelf", false, 10.5f},
      {41.5f, {}, "along the shelf: battery 2"},
      {47.5f, {}, "off the shelf: the second checkpoint"},
      {50.5f, {}, "battery 3"},
      {53.5f, {}, "onto the second pad: up to the ledge", false, 8.0f},
      {64.5f, {}, "along the ledge to the lock"},
      {68.5f, {}, "into the exit"}}},
    {"level8", 8, 0,
     {{23.0f, 16.4f, "across the slow platforms, jumping for battery 1"},
      {26.0f, {}, "the checkpoint"},
      {41.0f, {}, "across the quick ones"},
      {44.5f, {}, "battery 2"},
      {49.0f, {}, "the second checkpoint"},
      {55.0f, {}, "onto the first platform of the stair"},
      {58.0f, 55.3f, "up to the second"},
      {61.0f, 58.3f, "up to the third: battery 3"},
      {64.0f, 61.3f, "down to the fourth"},
      {67.0f, 64.3f, "down to the fifth"},
      {70.0f, 67.3f, "onto the floor"},
      {75.5f, 72.3f, "onto the block"},
      {82.5f, {}, "down to the lock"},
      {87.5f, {}, "into the exit"}}},
    {"level9", 9, 0,
     {{14.5f, {}, "through the area that wakes the drone: battery 1"},
      {23.0f, 16.4f, "over the first pit"},
      {28.5f, 24.2f, "onto the block: battery 2"},
      {35.0f, {}, "down: the checkpoint"},
      {44.5f, 36.4f, "over the wider pit"},
      {53.0f, 45.6f, "over the spikes on the floor"},
      {56.5f, 53.6f, "onto the stair"},
      {59.5f, 57.3f, "up"},
      {62.5f, 60.3f, "up: battery 3"},
      {67.5f, {}, "down: the second checkpoint"},
      {80.0f, 68.6f, "over the widest pit with a dash", false, {}, 10},
      {85.5f, 82.3f, "onto the block"},
      {92.5f, {}, "down to the lock"},
      {98.5f, {}, "into the exit"}}},
    {"level10", 10, 0,
     {{10.5f, {}, "battery 1"},
      {14.5f, {}, "the checkpoint"},
      {23.0f, {}, "into the shaft"},
      {40.0f, {}, "up the shaft by wall jumps", false, 15.2f, {}, true},
      {30.5f, {}, "over the wall's top onto the corridor: battery 2"},
      {34.5f, {}, "the second checkpoint"},
      {50.0f, 39.3f, "over the spikes with a dash", false, {}, 10},
      {56.5f, {}, "battery 3"},
      {63.5f, {}, "the lock"},
      {68.5f, {}, "into the exit"}}},
    {"level11", 11, 5,
     {{4.5f, {}, "battery 1"},
      {15.0f, 6.1f, "over the spikes, into the first shaft"},
      {30.0f, {}, "up it by wall jumps", false, 12.6f, {}, true},
      {20.5f, {}, "onto the ledge: the checkpoint"},
      {25.5f, {}, "battery 2"},
      {32.5f, {}, "under the second shaft's wall, into it"},
      {40.0f, {}, "up the second shaft", false, 22.6f, {}, true},
      {40.5f, {}, "onto the rock: the second checkpoint"},
      {48.0f, 45.6f, "onto the block: the letter"},
      {56.5f, {}, "battery 3"},
      {58.5f, {}, "the lock"},
      {63.5f, {}, "into the exit"}}},
    {"level12", 12, 0,
     {{34.5f, {}, "left from the hub: the checkpoint"},
      {29.5f, 32.0f, "onto the first block"},
      {25.5f, 28.4f, "up to the second"},
      {21.5f, 24.4f, "up to the third"},
      {16.0f, 20.4f, "up onto the shelf"},
      {12.5f, {}, "battery 1"},
      {8.5f, {}, "the key card"},
      {45.0f, {}, "back down the stair and across the hub"},
      {47.5f, 44.6f, "onto the block"},
      {51.5f, 48.4f, "up to the shelf: battery 2"},
      {60.0f, {}, "down and through the card's door"},
      {64.5f, {}, "the second checkpoint"},
      {70.5f, {}, "battery 3"},
      {76.5f, {}, "the lock"},
      {80.5f, {}, "into the exit"}}},
    {"level13", 13, 0,
     {{23.5f, {}, "across the slow bridge: battery 1"},
      {26.5f, {}, "the checkpoint"},
      {45.5f, {}, "across the quick bridge without stopping: battery 2"},
      {48.5f, {}, "the second checkpoint"},
      {53.5f, 50.4f, "onto the block"},
      {75.0f, 60.4f, "down onto the last bridge, over its hole with a dash through battery 3", false, {}, 10},
      {80.5f, {}, "the lock"},
      {88.5f, {}, "into the exit"}}},
    {"level14", 14, 0,
     {{8.5f, {}, "to the switches, flipping them: both gates rise", true},
      {12.5f, {}, "battery 1"},
      {17.5f, 14.4f, "onto the block: battery 2"},
      {22.5f, {}, "down: the checkpoint"},
      {40.0f, {}, "across the quick floor through the risen gate"},
      {42.5f, {}, "the second checkpoint"},
      {70.0f, {}, "across the second floor through its gate"},
      {72.5f, {}, "battery 3"},
      {78.5f, {}, "the lock"},
      {83.5f, {}, "into the exit"}}},
    {"level15", 15, 6,
     {{10.5f, {}, "battery 1"},
      {14.5f, {}, "the checkpoint"},
      {30.0f, {}, "onto the pad: through the wall to the second room"},
      {36.5f, 30.4f, "over the first step into the nook under the second: battery 2"},
      {33.5f, 35.6f, "back up onto the first step"},
      {37.5f, 34.4f, "up to the second"},
      {41.5f, 38.4f, "up to the third: the letter"},
      {44.5f, {}, "down: the second checkpoint"},
      {49.0f, {}, "onto the pad: to the high shelf in the third room", false, 9.0f},
      {62.5f, {}, "off the shelf: battery 3"},
      {67.5f, {}, "the lock"},
      {72.5f, {}, "into the exit"}}},
    {"level16", 16, 0,
     {{9.5f, {}, "battery 1"},
      {20.0f, 12.0f, "over the pit and its crawler"},
      {22.5f, {}, "the checkpoint"},
      {28.5f, 26.6f, "onto the first block"},
      {36.0f, 29.6f, "across to the second over the crawler between: battery 2"},
      {42.5f, {}, "down: the second checkpoint"},
      {50.5f, {}, "battery 3"},
      {58.5f, {}, "the lock"},
      {66.5f, {}, "into the exit"}}},
    {"level17", 17, 0,
     {{8.5f, {}, "battery 1"},
      {18.5f, 11.4f, "over the spikes onto the first platform: the checkpoint"},
      {28.0f, 21.0f, "over its crawler"},
      {35.5f, 28.6f, "across to the second: battery 2"},
      {44.5f, 38.5f, "over its crawler"},
      {52.5f, 45.6f, "across to the third: the checkpoint"},
      {60.5f, 54.0f, "over its crawler, through battery 3"},
      {70.5f, 61.2f, "onto the far ground: the lock"},
      {75.5f, {}, "into the exit"}}},
    {"level18", 18, 0,
     {{10.5f, {}, "battery 1, in the dark"},
      {18.8f, 15.6f, "onto the block under the way up"},
      {22.5f, 18.9f, "up into the upper tunnel"},
      {26.5f, {}, "the checkpoint"},
      {33.5f, {}, "battery 2"},
      {39.0f, 34.3f, "over the spikes"},
      {46.0f, {}, "down the shaft into the lower tunnel"},
      {48.5f, {}, "battery 3"},
      {55.5f, {}, "the lock"},
      {60.5f, {}, "into the exit"}}},
};

class LevelPlaythroughTest : public ShippedFlowFixture {
protected:
    LevelPlaythroughTest() {
        // Leaving a level ends the run here, not in the next level.
        engine->scenes().registerScene("preloader_uniwersal", [](Scene&, std::string&) { return true; });
    }
    void startReplay(const std::string& level) {
        if (const char* prefix = std::getenv("DEEPLIGHT_LEVEL_REPLAY")) {
            replay.open(std::string(prefix) + level + ".replay");
            replay << nlohmann::json{{"deeplight-replay", 1}, {"scene", level}}.dump() << "\n";
        }
    }

    void key(KeyCode k, bool down) {
        if (held[static_cast<int>(k)] != down) engine->input().setKey(k, down);
        held[static_cast<int>(k)] = down;
    }
    void step() {
        if (replay.is_open()) {
            replay << nlohmann::json{{"dt", kFrameSec}, {"input", engine->input().capture().toJson()}}.dump() << "\n";
        }
        engine->advanceFrame(kFrameSec);
    }
    Vec2 heroine() const {
        const Vec3 p = engine->activeScene()->find("Player")->transform().position();
        return {p.x, p.y};
    }
    const PlayerController& controller() const { return *PlayerController::instance.get(); }

    /// Climbs between two walls: towards the one ahead, then a wall jump off
    /// each wall she slides down, until she is above `leg.aboveY`.
    bool climb(const Leg& leg, double limitSec) {
        int direction = leg.x > heroine().x ? 1 : -1;
        int jumpFrames = 0;
        bool started = false;
        for (int frame = 0; frame < static_cast<int>(limitSec / kFrameSec); ++frame) {
            if (!started && controller().isGrounded) {
                started = true;
                jumpFrames = kJumpHoldFrames;
            } else if (started && controller().isWallSliding && jumpFrames == 0) {
                direction = -direction;  // away from the wall she slides on, with the jump: a wall jump
                jumpFrames = kJumpHoldFrames;
            }
            key(KeyCode::RightArrow, direction > 0);
            key(KeyCode::LeftArrow, direction < 0);
            key(KeyCode::Space, jumpFrames > 0);
            if (jumpFrames > 0) --jumpFrames;
            step();
            if (heroine().y > *leg.aboveY) return true;
        }
        return false;
    }

    /// Walks one leg; false when she has not arrived within `limitSec`.
    bool walk(const Leg& leg, double limitSec = 8.0) {
        if (leg.wallJumps) return climb(leg, limitSec);
        if (leg.pressZ) {
            key(KeyCode::Z, true);
            step();
            key(KeyCode::Z, false);
        }
        bool jumped = false;
        int jumpFrames = 0;
        for (int frame = 0; frame < static_cast<int>(limitSec / kFrameSec); ++frame) {
            const float dx = leg.x - heroine().x;
            key(KeyCode::RightArrow, dx > kArriveSlack);
            key(KeyCode::LeftArrow, dx < -kArriveSlack);
            const bool passed = leg.jumpFrom && (leg.x >= *leg.jumpFrom ? heroine().x >= *leg.jumpFrom
                                                                         : heroine().x <= *leg.jumpFrom);
            if (passed && !jumped && controller().isGrounded) {
                jumped = true;
                jumpFrames = kJumpHoldFrames;
            }
            key(KeyCode::Space, jumpFrames > 0);  // held through the rise for the full height
            if (jumped && leg.dashAfter) key(KeyCode::X, kJumpHoldFrames - jumpFrames == *leg.dashAfter);
            if (jumpFrames > 0) --jumpFrames;
            step();
            if (leg.aboveY && heroine().y > *leg.aboveY) return true;
            if (std::fabs(leg.x - heroine().x) < kArriveSlack && controller().isGrounded && jumpFrames == 0) return true;
        }
        return false;
    }
    void release() {
        for (KeyCode k : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::Space, KeyCode::Z, KeyCode::X}) key(k, false);
        step();
    }

    static constexpr float kArriveSlack = 0.3f;
    static constexpr int kJumpHoldFrames = 24;

    std::ofstream replay;
    bool held[512] = {};
};

TEST(LevelRoutes, EveryShippedLevelHasARouteToItsExit) {
    for (const int number : shippedLevels()) {
        EXPECT_TRUE(std::any_of(std::begin(kRoutes), std::end(kRoutes), [&](const Route& r) { return r.number == number; }))
            << "level" << number << " has no route: a level nobody has finished does not ship";
    }
}

TEST_F(LevelPlaythroughTest, APlayerFinishesEachLevelWithTheKeyboard) {
    PreferenceStore& prefs = engine->prefs();
    prefs.setInt("language", 1);
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.level);
        const int number = route.number;
        prefs.setInt("lewel", number);
        startReplay(route.level);
        ASSERT_TRUE(engine->scenes().openNow(route.level)) << engine->scenes().lastError();
        ASSERT_EQ(engine->scenes().activeName(), route.level);
        for (int i = 0; i < 30; ++i) step();  // she lands and the caption shows
        const int batteriesBefore = prefs.getInt("ilebaterii");

        for (const Leg& leg : route.legs) {
            ASSERT_TRUE(walk(leg)) << leg.what << ": she is at " << heroine().x << ", " << heroine().y;
        }
        release();
        EXPECT_EQ(prefs.getInt("ilebaterii"), batteriesBefore + 3);
        EXPECT_EQ(route.letter, kLetterOfLevel.count(number) ? kLetterOfLevel.at(number) : 0);
        if (route.letter > 0) EXPECT_EQ(prefs.getInt("lit" + std::to_string(route.letter)), 1) << "the letter of the level";
        ASSERT_NE(zarzadca::instance.get(), nullptr);
        EXPECT_EQ(zarzadca::instance->baterie, 3.0f);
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
}

}  // namespace
}  // namespace deeplight::test
