// The hazard and platform test levels as shipped: they load wired, and their
// recorded runs still go where they went: one crosses every hazard to the
// end, one dies once on each hazard and respawns, one crosses every
// platform to the end. A change of the hazards, the platforms, the heroine's
// movement or the levels shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "mechanics/LevelRoutes.h"
#include "mechanics/MechanicsTypes.h"
#include "mechanics/hazards/kolce_spadajace.h"
#include "mechanics/hazards/kolce_spadajace_7.h"
#include "mechanics/hazards/saw.h"
#include "mechanics/platforms/destrukcyjnyBlok.h"
#include "mechanics/platforms/platforma_ruchoma.h"
#include "platform/PreferenceStore.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "player/PlayerTypes.h"
#include "support/ReplayFrames.h"
#include "support/ShippedContent.h"

namespace deeplight::test {
namespace {

const std::string kReplays = std::string(DEEPLIGHT_SOURCE_DIR) + "/tests/replays/";
/// Where she was every kTrackEvery frames: [frame, x, y].
constexpr int kTrackEvery = 30;
/// Float noise only: any change of a hazard's timing or her movement moves her further.
constexpr float kTrackTolerance = 1e-3f;
/// A route step that takes longer than this is lost.
constexpr int kMaxStepFrames = 1200;

void registerTypes(ComponentRegistry& registry) {
    registerPlayerTypes(registry);
    registerMechanicsTypes(registry);
}

/// What a run went through, watched frame by frame.
struct RunLog {
    std::vector<float> deathsAt;  ///< her x at each death
    int respawns = 0;
    bool rodeFerry = false, rodeLift = false;
    bool plankCollapsed = false, blockCollapsed = false, sprang = false, crateScraped = false;
    bool wasDead = false;

    void watch(const RouteView& v) {
        if (v.her.death && !wasDead) deathsAt.push_back(v.x());
        if (!v.her.death && wasDead) ++respawns;
        wasDead = v.her.death;
        const SceneObject* carrier = v.her.object().parent();
        rodeFerry = rodeFerry || (carrier && carrier->name() == "Ferry");
        rodeLift = rodeLift || (carrier && carrier->name() == "Lift");
        if (v.scene.find("CrumblingPlatform1")) {
            plankCollapsed = plankCollapsed || !v.shown("CrumblingPlatform1/Surface");
            blockCollapsed = blockCollapsed || !v.shown("CrumblingBlock2/Block");
            sprang = sprang || v.at("Springboard")->getComponent<Animator>()->getBool("skok");
            crateScraped = crateScraped || v.shown("Crate/Scrape");
        }
    }
};

class HazardLevels : public ShippedContentFixture {
protected:
    HazardLevels() : ShippedContentFixture(registerTypes) {}

    void open(const std::string& name) {
        ASSERT_TRUE(engine->scenes().openNow(name)) << engine->scenes().lastError();
        ASSERT_EQ(engine->scenes().activeName(), name) << engine->scenes().lastError();
    }
    Scene& scene() { return *engine->activeScene(); }
    PlayerController& heroine() { return *scene().find("Player")->getComponent<PlayerController>(); }
    RouteView view(int stepFrames = 0) { return {scene(), heroine(), engine->clock().time(), stepFrames}; }
};

TEST_F(HazardLevels, TheTestLevelsAreWiredAsTheTemplatesSay) {
    open("hazards_test");
    const Animator* rig = scene().find("CameraRig")->getComponent<Animator>();
    // The trap shakes the rig's camera by its template; the row's is set in the map, as a test scene may.
    EXPECT_EQ(scene().find("SpikeTrap")->getComponent<kolce_spadajace>()->anim2.get(), rig);
    EXPECT_EQ(scene().find("SpikeRow")->getComponent<kolce_spadajace_7>()->kamera.get(), rig);
    // Drawn as a line, the saw's far end is the line's last point.
    step();
    const saw& blade = *scene().find("Saw")->getComponent<saw>();
    EXPECT_NEAR(blade.untoeth.y - blade.frometh.y, 3.5f, 1e-4f);
    EXPECT_EQ(blade.secondsForOneLength, 1.5f);
    EXPECT_FALSE(scene().find("Crusher")->findChild("Block")->activeSelf()) << "the crusher waits for her";
    EXPECT_NE(scene().find("LaserA")->getComponent<Animator>()->controllerData(), nullptr);

    open("platforms_test");
    step();
    const platforma_ruchoma& lift = *scene().find("Lift")->getComponent<platforma_ruchoma>();
    EXPECT_EQ(lift.bohaterka.get(), scene().find("Player"));
    EXPECT_EQ(lift.kamerka.get(), scene().find("CameraRig"));
    EXPECT_NEAR(lift.untoeth.y, 7.25f, 1e-4f);
    EXPECT_TRUE(scene().find("CrumblingBlock1")->getComponent<destrukcyjnyBlok>()->aktywny);
    for (const char* animated : {"CrumblingPlatform1", "Springboard"}) {
        EXPECT_NE(scene().find(animated)->getComponent<Animator>()->controllerData(), nullptr) << animated;
    }
    step(60);
    EXPECT_TRUE(heroine().isGrounded);
}

// ---------------------------------------------------------------- the recorded runs

struct RecordedRun {
    const char* replay;  ///< file name in tests/replays/, without ".replay"
    const char* scene;
    Route (*route)();
};

void PrintTo(const RecordedRun& run, std::ostream* os) { *os << run.replay; }

const RecordedRun kRuns[] = {
    {"hazards_test", "hazards_test", hazardsCleanRoute},
    {"hazards_test_deaths", "hazards_test", hazardsDeathsRoute},
    {"platforms_test", "platforms_test", platformsRoute},
};

class HazardLevelRun : public HazardLevels, public ::testing::WithParamInterface<RecordedRun> {
protected:
    /// Plays the recorded replay, checking her track; returns what happened.
    RunLog play() {
        RunLog log;
        std::string sceneName, error;
        ReplayFrames frames;
        const std::string base = kReplays + GetParam().replay;
        EXPECT_TRUE(readReplayFrames(base + ".replay", sceneName, frames, error)) << error;
        EXPECT_EQ(sceneName, GetParam().scene);
        std::ifstream trackFile(base + ".track.json");
        const nlohmann::json track = nlohmann::json::parse(trackFile, nullptr, false);
        EXPECT_TRUE(track.is_array()) << base << ".track.json";
        if (!track.is_array() || !engine->scenes().openNow(sceneName)) return log;
        std::size_t sample = 0;
        for (std::size_t frame = 0; frame < frames.size(); ++frame) {
            engine->input().apply(frames[frame].second);
            engine->advanceFrame(frames[frame].first);
            log.watch(view());
            expectOnTrack(track, sample, frame, heroine().transform().position(), kTrackTolerance);
        }
        EXPECT_EQ(sample, track.size()) << "the track has samples past the replay's end";
        return log;
    }
    void expectInTheEndZone() {
        const Vec3 end = scene().find("End")->transform().position();
        const Vec3 p = heroine().transform().position();
        EXPECT_NEAR(p.x, end.x, 0.75f);
        EXPECT_NEAR(p.y - 0.78f, end.y - 1.0f, 0.05f) << "standing on the end zone's floor";
        EXPECT_FALSE(heroine().death);
    }
};

TEST_P(HazardLevelRun, TheRecordedRunEndsInTheEndZone) {
    const RunLog log = play();
    expectInTheEndZone();
    const std::string run = GetParam().replay;
    if (run != "platforms_test") {
        // She waits at the second checkpoint inside the crusher's arming area.
        EXPECT_GE(backend->timesPlayed("crusher"), 1) << "the block met its anvil";
        EXPECT_GE(backend->timesPlayed("spikes_release"), 2);
    }
    if (run == "hazards_test") {
        EXPECT_TRUE(log.deathsAt.empty()) << "the first death at x " << log.deathsAt.front();
        EXPECT_EQ(engine->prefs().getInt("ilesmierci"), 0);
    } else if (run == "hazards_test_deaths") {
        // The spike trap, the saw, the spike row, the crusher and a laser, in that order.
        const std::pair<float, float> where[] = {{9.0f, 11.0f}, {14.5f, 16.0f}, {20.0f, 23.5f}, {28.0f, 30.0f}, {35.0f, 36.0f}};
        ASSERT_EQ(log.deathsAt.size(), std::size(where));
        for (std::size_t i = 0; i < std::size(where); ++i) {
            EXPECT_GE(log.deathsAt[i], where[i].first) << "death " << i + 1;
            EXPECT_LE(log.deathsAt[i], where[i].second) << "death " << i + 1;
        }
        EXPECT_EQ(log.respawns, 5);
        EXPECT_EQ(engine->prefs().getInt("ilesmierci"), 1) << "one death counted per scene load";
    } else {
        EXPECT_TRUE(log.deathsAt.empty());
        EXPECT_TRUE(log.plankCollapsed);
        EXPECT_TRUE(log.blockCollapsed);
        EXPECT_TRUE(log.rodeFerry);
        EXPECT_TRUE(log.rodeLift);
        EXPECT_TRUE(log.sprang);
        EXPECT_TRUE(log.crateScraped);
    }
    EXPECT_EQ(engine->prefs().getInt("ilecheckpointow"), 3);
}

/// Writes the replays and tracks of tests/replays/ from the routes of
/// LevelRoutes.h. Run it by hand after a deliberate change of a hazard, a
/// platform, the heroine's movement or a test level:
///   build/tests/tests_mechanics --gtest_also_run_disabled_tests --gtest_filter='*RecordTheReplay*'
TEST_P(HazardLevelRun, DISABLED_RecordTheReplay) {
    open(GetParam().scene);
    const std::string base = kReplays + GetParam().replay;
    std::ofstream out(base + ".replay");
    ASSERT_TRUE(out) << base;
    out << nlohmann::json{{"deeplight-replay", 1}, {"scene", GetParam().scene}}.dump() << "\n";
    nlohmann::json track = nlohmann::json::array();
    int frame = 0;
    for (RouteStep& s : GetParam().route()) {
        int stepFrames = 0;
        do {
            engine->input().setKey(KeyCode::RightArrow, s.keys == Keys::Right || s.keys == Keys::RightJump);
            engine->input().setKey(KeyCode::Space, s.keys == Keys::Jump || s.keys == Keys::RightJump);
            nlohmann::json line{{"dt", kFrameSec}};
            if (const nlohmann::json input = engine->input().capture().toJson(); !input.empty()) line["input"] = input;
            out << line.dump() << "\n";
            engine->advanceFrame(kFrameSec);
            if (frame % kTrackEvery == 0) {
                const Vec3 p = heroine().transform().position();
                track.push_back({frame, p.x, p.y});
            }
            ++frame;
            ASSERT_LT(++stepFrames, kMaxStepFrames) << "lost at \"" << s.what << "\", at x " << view().x();
        } while (!s.done(view(stepFrames)));
        std::cout << "frame " << frame << ", x " << view().x() << ", y " << view().y() << ": " << s.what << "\n";
    }
    std::ofstream trackOut(base + ".track.json");
    for (std::size_t i = 0; i < track.size(); ++i) trackOut << (i ? ",\n " : "[") << track[i].dump();
    trackOut << "]\n";
}

INSTANTIATE_TEST_SUITE_P(Runs, HazardLevelRun, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.replay); });

}  // namespace
}  // namespace deeplight::test
