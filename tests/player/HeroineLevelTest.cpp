// The heroine's shipped content: the test level and the key-binding screen
// load with everything wired, and the recorded run of the test level (walk,
// wall jump, dash over the pit, die, respawn, reach the end) still ends
// where it did: a change in her movement shows here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/UIText.h"
#include "player/KeyBindScript.h"
#include "player/PlayerAfterImagePool.h"
#include "player/PlayerController.h"
#include "player/PlayerTypes.h"
#include "player/checkpoint.h"
#include "player/HeroineLevelScript.h"
#include "support/ReplayFrames.h"
#include "support/ShippedContent.h"

namespace deeplight::test {
namespace {

const std::string kSource = DEEPLIGHT_SOURCE_DIR;
const std::string kReplay = kSource + "/tests/replays/heroine_test.replay";
/// Where she was every kTrackEvery frames of the recorded run: [frame, x, y].
const std::string kTrack = kSource + "/tests/replays/heroine_test.track.json";
constexpr int kTrackEvery = 30;
/// How far from the recorded track she may be (world units): float noise
/// only; any change in her movement moves her much further.
constexpr float kTrackTolerance = 1e-3f;
constexpr float kFrameSec = 1.0f / 60.0f;

/// The shipped content, headless, as the game registers it.
class HeroineContent : public ShippedContentFixture {
protected:
    HeroineContent() : ShippedContentFixture(registerPlayerTypes) {}

    void open(const std::string& name) {
        ASSERT_TRUE(engine->scenes().openNow(name)) << engine->scenes().lastError();
        engine->advanceFrame(kFrameSec);
    }
    Scene& scene() { return *engine->activeScene(); }
    PlayerController& heroine() { return *scene().find("Player")->getComponent<PlayerController>(); }
};

TEST_F(HeroineContent, TheTestLevelIsWired) {
    open("heroine_test");
    PlayerController& pc = heroine();
    EXPECT_EQ(PlayerController::instance.get(), &pc);
    EXPECT_EQ(pc.object().tag(), "Player");
    ASSERT_NE(pc.rb.get(), nullptr);
    ASSERT_NE(pc.anim.get(), nullptr);
    EXPECT_EQ(pc.deathKamera.get(), scene().find("CameraRig")->getComponent<Animator>());
    EXPECT_EQ(pc.deathAnimacjaGracza.get(), pc.anim.get());
    EXPECT_EQ(pc.deathCzerwoneTlo.get(), scene().find("RedOverlay"));
    EXPECT_EQ(pc.checkpoint1.get(), scene().find("Light1"));
    EXPECT_EQ(pc.checkpoint2.get(), scene().find("Light2"));
    EXPECT_FALSE(pc.checkpoint1->activeSelf());
    ASSERT_NE(pc.groundCheck.get(), nullptr);
    ASSERT_NE(pc.dashDym.get(), nullptr);
    ASSERT_NE(PlayerAfterImagePool::Instance.get(), nullptr);
    EXPECT_EQ(PlayerAfterImagePool::Instance->madeCount(), PlayerAfterImagePool::kGrowBy);

    auto* first = scene().find("Checkpoint1")->getComponent<checkpoint>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->checkpointSwiatlo.get(), scene().find("Light1"));
    EXPECT_EQ(first->kamerka.get(), pc.deathKamera.get());
    EXPECT_EQ(scene().find("PitSpikes")->tag(), "przeszkoda");

    for (int i = 0; i < 60; ++i) engine->advanceFrame(kFrameSec);
    EXPECT_TRUE(pc.isGrounded);
    EXPECT_FALSE(pc.death);
    EXPECT_TRUE(pc.anim->isInState("stand"));
}

TEST_F(HeroineContent, TheBindingScreenShowsTheStoredKeysAndSavesTheClickedOne) {
    engine->prefs().setString("dash", "C");
    open("keybindings");
    auto* screen = scene().find("KeyBindings")->getComponent<KeyBindScript>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->jump->text, "Space");
    EXPECT_EQ(screen->dash->text, "C");
    EXPECT_EQ(screen->use->text, "Z");

    ASSERT_TRUE(scene().find("Canvas")->findChild("use")->ask("Click"));
    engine->input().setKey(KeyCode::E, true);
    engine->advanceFrame(kFrameSec);
    engine->input().setKey(KeyCode::E, false);
    engine->advanceFrame(kFrameSec);
    EXPECT_EQ(screen->use->text, "E");
    ASSERT_TRUE(scene().find("Canvas")->findChild("Save")->ask("Click"));
    EXPECT_EQ(engine->prefs().getString("use", ""), "E");
    EXPECT_EQ(engine->input().buttonKeys("Use")[0], KeyCode::E);
}

// ---------------------------------------------------------------- the recorded run

/// What the run went through, watched frame by frame.
struct RunLog {
    bool wallSlid = false;
    bool wallJumped = false;
    float highestOnTheLeft = 0.0f;   ///< her highest foot level left of the tower
    bool dashedOverThePit = false;
    int deaths = 0;
    bool respawnedAtTheSecondLight = false;
    bool wasDead = false;

    void watch(PlayerController& pc) {
        const Vec3 p = pc.transform().position();
        wallSlid = wallSlid || pc.isWallSliding;
        wallJumped = wallJumped || pc.hasWallJumped;
        if (p.x < 10.0f) highestOnTheLeft = std::max(highestOnTheLeft, p.y - 0.78f);
        if (pc.isDashing && p.x > 12.0f && p.x < 16.0f) dashedOverThePit = true;
        if (pc.death && !wasDead) ++deaths;
        if (!pc.death && wasDead && std::abs(p.x - 18.5f) < 0.01f) respawnedAtTheSecondLight = true;
        wasDead = pc.death;
    }
};

TEST_F(HeroineContent, TheRecordedRunOfTheTestLevelEndsAtTheEnd) {
    std::string sceneName, error;
    ReplayFrames frames;
    ASSERT_TRUE(readReplayFrames(kReplay, sceneName, frames, error)) << error;
    ASSERT_EQ(sceneName, "heroine_test");
    ASSERT_TRUE(engine->scenes().openNow(sceneName));
    std::ifstream trackFile(kTrack);
    ASSERT_TRUE(trackFile) << kTrack;
    const nlohmann::json track = nlohmann::json::parse(trackFile, nullptr, false);
    ASSERT_TRUE(track.is_array()) << kTrack;
    RunLog log;
    std::size_t sample = 0;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        engine->input().apply(frames[frame].second);
        engine->advanceFrame(frames[frame].first);
        log.watch(heroine());
        expectOnTrack(track, sample, frame, heroine().transform().position(), kTrackTolerance);
    }
    EXPECT_EQ(sample, track.size()) << "the track has samples past the replay's end";
    PlayerController& pc = heroine();
    EXPECT_TRUE(log.wallSlid);
    EXPECT_TRUE(log.wallJumped);
    EXPECT_GT(log.highestOnTheLeft, 5.9f) << "the wall jump takes her up onto the ledge";
    EXPECT_TRUE(log.dashedOverThePit);
    EXPECT_EQ(log.deaths, 1);
    EXPECT_TRUE(log.respawnedAtTheSecondLight);
    EXPECT_EQ(engine->prefs().getInt("ilesmierci"), 1);
    EXPECT_EQ(engine->prefs().getInt("ilecheckpointow"), 2);
    // She stands in the end zone, alive.
    const Vec3 end = scene().find("End")->transform().position();
    EXPECT_NEAR(pc.transform().position().x, end.x, 0.75f);
    EXPECT_NEAR(pc.transform().position().y, 7.79f, 0.05f);
    EXPECT_TRUE(pc.isGrounded);
    EXPECT_FALSE(pc.death);
}

/// Writes tests/replays/heroine_test.replay from the scripted keys of
/// HeroineLevelScript.h, and the track of where she went. Run it by hand after a deliberate change of the
/// heroine's movement or of the level:
///   build/tests/tests_player --gtest_also_run_disabled_tests --gtest_filter='*RecordTheReplay*'
TEST_F(HeroineContent, DISABLED_RecordTheReplay) {
    ASSERT_TRUE(engine->scenes().openNow("heroine_test"));
    std::ofstream out(kReplay);
    ASSERT_TRUE(out) << kReplay;
    out << nlohmann::json{{"deeplight-replay", 1}, {"scene", "heroine_test"}}.dump() << "\n";
    const std::vector<ScriptedKey> script = heroineLevelScript();
    nlohmann::json track = nlohmann::json::array();
    std::size_t next = 0;
    for (int frame = 0; frame < kHeroineLevelScriptFrames; ++frame) {
        for (; next < script.size() && script[next].frame == frame; ++next) {
            engine->input().setKey(script[next].key, script[next].down);
        }
        const InputFrame captured = engine->input().capture();
        nlohmann::json line{{"dt", kFrameSec}};
        const nlohmann::json input = captured.toJson();
        if (!input.empty()) line["input"] = input;
        out << line.dump() << "\n";
        engine->advanceFrame(kFrameSec);
        if (frame % kTrackEvery == 0) {
            const Vec3 p = heroine().transform().position();
            track.push_back({frame, p.x, p.y});
        }
    }
    std::ofstream trackOut(kTrack);
    for (std::size_t i = 0; i < track.size(); ++i) trackOut << (i ? ",\n " : "[") << track[i].dump();
    trackOut << "]\n";
}

}  // namespace
}  // namespace deeplight::test
