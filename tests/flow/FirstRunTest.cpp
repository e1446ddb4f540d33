// What a newcomer sees on the first run: the recorded run in
// tests/replays/first_run.replay plays the game from the intro through the
// menu's new game, the foreword and the prologue to the exit of level 1, on
// key presses alone. ./play.sh plays it headless when there is no display and
// takes a picture at each of the stages listed in first_run.stages.
//
// After a deliberate change of those scenes, write both files again with
//   build/tests/tests_flow --gtest_also_run_disabled_tests --gtest_filter='*RecordTheFirstRun*'
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/ShippedFlowContent.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

const std::string kSource = DEEPLIGHT_SOURCE_DIR;
const std::string kReplay = kSource + "/tests/replays/first_run.replay";
const std::string kStages = kSource + "/tests/replays/first_run.stages";

/// The scenes the run passes through, in order.
const std::vector<std::string> kRoute{"intro",        "preloader_do_menu",   "menu",   "wstepniak",
                                      "preloader_uniwersal", "level_prolog", "preloader_uniwersal", "level1",
                                      "preloader_uniwersal"};

/// Level 1 from its start to its exit: walk to x, jumping once on passing `jumpFrom`.
struct Leg {
    float x;
    std::optional<float> jumpFrom;
};
const Leg kLevelOne[] = {{13.5f, {}}, {18.5f, 14.5f}, {27.5f, 19.3f}, {34.5f, 30.3f},
                         {40.5f, 35.3f}, {52.5f, {}}, {58.5f, {}}};

class FirstRun : public ShippedFlowFixture {
protected:
    FirstRun() {
        engine->scenes().setFallbackScene("menu");
        engine->scenes().addSceneOpenedListener([this](Scene& s) { opened.push_back(s.name()); });
    }

    std::vector<std::string> opened;
};

// --- Recording ------------------------------------------------------------

class FirstRunRecorder {
public:
    FirstRunRecorder(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

    void step() {
        out_ << nlohmann::json{{"dt", kFrameSec}, {"input", engine_.input().capture().toJson()}}.dump() << "\n";
        engine_.advanceFrame(kFrameSec);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameSec + 0.5); ++i) step();
    }
    bool runUntil(const std::string& scene, double limitSec) {
        for (int i = 0; i < static_cast<int>(limitSec / kFrameSec); ++i) {
            step();
            if (engine_.scenes().activeName() == scene) return true;
        }
        return false;
    }
    void key(KeyCode k, bool down) {
        if (held_[static_cast<int>(k)] == down) return;
        engine_.input().setKey(k, down);
        held_[static_cast<int>(k)] = down;
    }
    void tap(KeyCode k) {
        key(k, true);
        step();
        key(k, false);
        step();
    }
    /// A picture of this moment, `afterSec` from now.
    void stage(const std::string& name, double afterSec = 0.0) {
        stages_.emplace_back(name, engine_.clock().realTime() + afterSec);
    }
    const std::vector<std::pair<std::string, double>>& stages() const { return stages_; }

    Vec2 heroine() const {
        const Vec3 p = engine_.activeScene()->find("Player")->transform().position();
        return {p.x, p.y};
    }
    bool walk(const Leg& leg) {
        constexpr float kSlack = 0.3f;
        constexpr int kJumpHoldFrames = 24;
        bool jumped = false;
        int jumpFrames = 0;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            const float dx = leg.x - heroine().x;
            key(KeyCode::RightArrow, dx > kSlack);
            key(KeyCode::LeftArrow, dx < -kSlack);
            const PlayerController& pc = *PlayerController::instance.get();
            if (leg.jumpFrom && !jumped && pc.isGrounded && heroine().x >= *leg.jumpFrom) {
                jumped = true;
                jumpFrames = kJumpHoldFrames;
            }
            key(KeyCode::Space, jumpFrames > 0);
            if (jumpFrames > 0) --jumpFrames;
            step();
            if (std::fabs(leg.x - heroine().x) < kSlack && pc.isGrounded && jumpFrames == 0) return true;
        }
        return false;
    }

private:
    static constexpr float kFrameSec = 1.0f / 60.0f;
    Engine& engine_;
    std::ostream& out_;
    bool held_[512] = {};
    std::vector<std::pair<std::string, double>> stages_;
};

TEST_F(FirstRun, DISABLED_RecordTheFirstRun) {
    std::ofstream out(kReplay);
    ASSERT_TRUE(out) << kReplay;
    out << nlohmann::json{{"deeplight-replay", 1}, {"scene", "intro"}}.dump() << "\n";
    ASSERT_TRUE(engine->scenes().openNow("intro"));
    FirstRunRecorder r(*engine, out);
    r.stage("01-intro", 6.0);
    ASSERT_TRUE(r.runUntil("menu", 14.0));
    r.stage("02-menu", 1.5);
    r.run(2.0);
    r.tap(KeyCode::Return);  // "New game", selected as the menu opens
    ASSERT_TRUE(r.runUntil("wstepniak", 1.0));
    r.stage("03-foreword", 2.0);
    r.stage("04-foreword", 6.0);
    r.run(7.0);
    r.tap(KeyCode::Space);
    ASSERT_TRUE(r.runUntil("level_prolog", 8.0));
    r.stage("05-prologue", 1.5);
    r.run(2.0);
    // Its pause menu: Escape (held over a physics step, which is when the
    // prologue looks), then Return on "Resume", selected as it opens.
    r.key(KeyCode::Escape, true);
    r.run(0.1);
    r.key(KeyCode::Escape, false);
    r.stage("06-prologue-paused", 0.8);
    r.run(1.5);
    r.tap(KeyCode::Return);
    r.run(0.3);
    r.key(KeyCode::RightArrow, true);
    r.stage("07-prologue", 1.2);
    r.stage("08-prologue", 3.5);
    ASSERT_TRUE(r.runUntil("preloader_uniwersal", 20.0)) << r.heroine().x;
    r.key(KeyCode::RightArrow, false);
    ASSERT_TRUE(r.runUntil("level1", 6.0));
    r.stage("09-level1", 1.0);
    r.run(0.5);
    for (const Leg& leg : kLevelOne) ASSERT_TRUE(r.walk(leg)) << "to " << leg.x << ": at " << r.heroine().x;
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::Space}) r.key(k, false);
    r.stage("10-level1-exit", 2.4);
    r.run(2.5);  // panels, the time in darkness, then the prompt
    r.tap(KeyCode::Space);
    ASSERT_TRUE(r.runUntil("preloader_uniwersal", 1.0));
    r.stage("11-next-level", 1.0);
    r.run(1.2);
    std::ofstream stages(kStages);
    ASSERT_TRUE(stages) << kStages;
    for (const auto& [name, sec] : r.stages()) stages << name << " " << sec << "\n";
}

// --- Playing it back --------------------------------------------------------

TEST_F(FirstRun, TheShippedRunLeadsFromTheIntroToTheExitOfLevelOne) {
    std::ifstream in(kReplay);
    ASSERT_TRUE(in) << kReplay;
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const nlohmann::json header = nlohmann::json::parse(line, nullptr, false);
    ASSERT_EQ(header.value("scene", ""), "intro");
    ASSERT_TRUE(engine->scenes().openNow("intro"));
    opened.clear();
    opened.push_back("intro");
    std::string error;
    int frames = 0;
    while (std::getline(in, line)) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        InputFrame frame;
        ASSERT_TRUE(InputFrame::fromJson(j["input"], frame, error)) << "frame " << frames << ": " << error;
        engine->input().apply(frame);
        engine->advanceFrame(j["dt"].get<float>());
        ++frames;
    }
    EXPECT_EQ(opened, kRoute) << "a scene on the way changed: record the run again (see the top of this file)";
    EXPECT_EQ(engine->prefs().getInt("lewel"), 2) << "level 1's exit stores the next level";
    EXPECT_EQ(engine->prefs().getInt("ilebaterii"), 3);
    EXPECT_EQ(engine->clock().timeScale(), 1.0f) << "the prologue's pause was left";

    // Every stage falls inside the run, in order.
    std::ifstream stageFile(kStages);
    ASSERT_TRUE(stageFile) << kStages;
    std::string name;
    double at = 0.0, last = 0.0;
    int count = 0;
    while (stageFile >> name >> at) {
        EXPECT_GT(at, last) << name;
        EXPECT_LT(at, frames / 60.0) << name;
        last = at;
        ++count;
    }
    EXPECT_GE(count, 8);
}

}  // namespace
}  // namespace deeplight::test
