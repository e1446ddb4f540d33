// The real game loop over recorded runs: GameRunner with the headless front
// end plays a replay of bench/replays/ from its first frame to its last, as
// `deeplight --headless --replay FILE` does. Every frame is timed and its
// heap allocations counted (the global operator new and Box2D's allocator
// are replaced in this program). A frame in which a scene opened (a death
// without a checkpoint reloads the level, the exit opens the next scene) is
// a load frame; the frames after it up to the scene's first physics step
// are its first frames (its components start, its bodies are made at that
// step: a frame of 1/60 s is shorter than the 0.02 s step, so that is the
// second frame); every other frame is a steady frame.
//
//   level1_route: a player's way through level 1 to the exit (recorded by
//                 LevelPlaythroughTest with DEEPLIGHT_LEVEL_REPLAY).
//   level2_spikes: level 2 with the right arrow held for a minute: she runs
//                 into the spikes, the level reloads, again and again.
//
// `bench_game_replay --check-steady-allocations` (a CTest test) plays every
// shipped scene and level instead, found in content/scenes and
// content/levels: its recorded run from tests/replays/ when there is one,
// else a run made up here (right held, a jump every second, a few steps
// back). It prints each scene's figures and fails when a steady frame
// allocated through operator new; Box2D's own pools growing to a new most
// (its block allocator, its tree's nodes) are shown apart. Event frames are counted apart, as load frames are: a frame
// that makes, wakes or starts a component (an effect, a shot, an object
// switched on for the first time), writes a log line (a hit, a warning), or
// makes a preference entry for a key the store never held (a first death:
// a player's store holds those keys after the first time).
// DEEPLIGHT_BENCH_SCENE=NAME checks that one scene alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRunner.h"
#include "app/HeadlessFrontEnd.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/SceneManager.h"
#include "support/AllocationCounter.h"

namespace deeplight {
namespace {

using Clock = std::chrono::steady_clock;

struct RunFigures {
    long frames = 0;
    long loadFrames = 0;
    long eventFrames = 0;           // arrivals (components made, woken or started) or a new preference key
    long eventAllocations = 0;
    long steadyAllocations = 0;     // over all steady frames
    long steadyBox2D = 0;           // of which Box2D's pools growing to a new most
    long steadyFramesAllocating = 0;
    long loadAllocations = 0;
    long firstFrames = 0;
    long firstFrameAllocations = 0;  // over the first frames of the scenes opened
    double steadyUs = 0;            // summed
    double loadUs = 0;
    double slowestLoadUs = 0;
    double wholeSec = 0;
    double simulatedSec = 0;
};

/// Arrivals of the active and the kept scene together.
std::uint64_t arrivalsIn(Engine& engine) {
    const Scene* active = engine.scenes().active();
    return (active ? active->arrivals() : 0) + engine.scenes().persistent().arrivals();
}

RunFigures playReplay(const std::string& replay) {
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
    options.replayFile = replay;
    HeadlessFrontEnd frontEnd;
    GameRunner runner(options, frontEnd, registerGameTypes);
    std::string error;
    int code = 0;
    RunFigures f;
    if (!runner.setUp(error, code)) return f;
    const SceneManager& scenes = runner.engine().scenes();
    const PreferenceStore& prefs = runner.engine().prefs();
    const bool trace = std::getenv("DEEPLIGHT_BENCH_TRACE_ALLOCS") != nullptr;
    const auto start = Clock::now();
    for (;;) {
        const std::uint64_t opened = scenes.openedCount();
        const long allocs = bench::allAllocations();
        const long box2d = bench::box2dAllocations();
        const std::size_t keys = prefs.keyCount();
        const std::uint64_t arrivals = arrivalsIn(runner.engine());
        const std::uint64_t lines = runner.engine().log().linesWritten();
        // DEEPLIGHT_BENCH_TRACE_ALLOCS: a backtrace for every allocation of a frame that opens no scene.
        Scene* active = runner.engine().scenes().active();
        const bool firstFrame = !scenes.hasPendingLoad() && active && active->physics().stepCount() == 0;
        bench::setAllocationTrace(trace && !firstFrame && !scenes.hasPendingLoad());
        const auto t0 = Clock::now();
        const bool more = runner.runFrame();
        bench::setAllocationTrace(false);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        const long made = bench::allAllocations() - allocs;
        if (!more) break;
        ++f.frames;
        if (scenes.openedCount() != opened) {
            ++f.loadFrames;
            f.loadAllocations += made;
            f.loadUs += us;
            f.slowestLoadUs = std::max(f.slowestLoadUs, us);
        } else if (firstFrame) {
            f.firstFrameAllocations += made;
            ++f.firstFrames;
        } else if (prefs.keyCount() != keys || arrivalsIn(runner.engine()) != arrivals ||
                   runner.engine().log().linesWritten() != lines) {
            ++f.eventFrames;
            f.eventAllocations += made;
            if (trace && made > 0) std::fprintf(stderr, "=== the frame above is an event frame\n");
        } else {
            if (trace && made > 0) std::fprintf(stderr, "=== the frame above is a steady frame\n");
            f.steadyAllocations += made;
            f.steadyBox2D += bench::box2dAllocations() - box2d;
            f.steadyFramesAllocating += made > 0 ? 1 : 0;
            f.steadyUs += us;
        }
    }
    f.wholeSec = std::chrono::duration<double>(Clock::now() - start).count();
    f.simulatedSec = runner.engine().clock().realTime();
    runner.finish();
    return f;
}

void BM_GameReplay(benchmark::State& state, const char* name) {
    const std::string file = std::string(DEEPLIGHT_SOURCE_DIR "/bench/replays/") + name + ".replay";
    std::vector<RunFigures> runs;
    for (auto _ : state) runs.push_back(playReplay(file));
    if (runs.empty() || runs.front().frames == 0) {
        state.SkipWithError(("cannot play " + file).c_str());
        return;
    }
    // The run of median length stands for the repetition.
    std::sort(runs.begin(), runs.end(), [](const RunFigures& a, const RunFigures& b) { return a.wholeSec < b.wholeSec; });
    const RunFigures& f = runs[runs.size() / 2];
    const double steady = static_cast<double>(f.frames - f.loadFrames - f.firstFrames - f.eventFrames);
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["loads"] = static_cast<double>(f.loadFrames);
    state.counters["steady_us"] = steady > 0 ? f.steadyUs / steady : 0;
    state.counters["steady_allocs"] = static_cast<double>(f.steadyAllocations);
    state.counters["event_frames"] = static_cast<double>(f.eventFrames);
    state.counters["steady_frames_allocating"] = static_cast<double>(f.steadyFramesAllocating);
    state.counters["allocs_in_first_frames"] = static_cast<double>(f.firstFrameAllocations) / (f.loadFrames + 1.0);
    state.counters["load_us"] = f.loadFrames > 0 ? f.loadUs / static_cast<double>(f.loadFrames) : 0;
    state.counters["slowest_load_us"] = f.slowestLoadUs;
    state.counters["allocs_per_load"] =
        f.loadFrames > 0 ? static_cast<double>(f.loadAllocations) / static_cast<double>(f.loadFrames) : 0;
    state.counters["x_real_time"] = f.wholeSec > 0 ? f.simulatedSec / f.wholeSec : 0;
}

BENCHMARK_CAPTURE(BM_GameReplay, level1_route, "level1_route")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_GameReplay, level2_spikes, "level2_spikes")->Unit(benchmark::kMillisecond)->Iterations(5);

namespace fs = std::filesystem;

/// Frames of a made-up run: 30 s at 60 frames a second.
constexpr int kMadeUpFrames = 1800;
constexpr int kJumpEvery = 60;   // frames
constexpr int kJumpHeld = 14;
constexpr int kBackEvery = 420;  // a few steps back now and then
constexpr int kBackHeld = 50;

/// A run of `scene` as a replay file: right held, jumps, steps back.
std::string madeUpRun(const std::string& scene, const fs::path& folder) {
    const fs::path file = folder / (scene + ".replay");
    std::ofstream out(file);
    out << nlohmann::json{{"deeplight-replay", 1}, {"scene", scene}}.dump() << "\n";
    std::vector<std::string> before;
    for (int i = 0; i < kMadeUpFrames; ++i) {
        std::vector<std::string> held{i % kBackEvery < kBackHeld ? "LeftArrow" : "RightArrow"};
        if (i % kJumpEvery < kJumpHeld) held.push_back("Space");
        nlohmann::json input{{"held", held}, {"pointer", {0.0, 0.0}}, {"screen", {1920.0, 1080.0}}};
        std::vector<std::string> down, up;
        for (const auto& k : held)
            if (std::find(before.begin(), before.end(), k) == before.end()) down.push_back(k);
        for (const auto& k : before)
            if (std::find(held.begin(), held.end(), k) == held.end()) up.push_back(k);
        if (!down.empty()) input["down"] = down;
        if (!up.empty()) input["up"] = up;
        out << nlohmann::json{{"dt", 1.0 / 60.0}, {"input", input}}.dump() << "\n";
        before = held;
    }
    return file.string();
}

/// Every scene and level the game ships, by name.
std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    const fs::path content = DEEPLIGHT_SOURCE_DIR "/content";
    for (const auto& [dir, ext] : {std::pair{"scenes", ".json"}, std::pair{"levels", ".tmj"}}) {
        for (const auto& entry : fs::directory_iterator(content / dir)) {
            if (entry.is_regular_file() && entry.path().extension() == ext) names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

int checkSteadyAllocations() {
    const fs::path folder = fs::temp_directory_path() / ("deeplight_steady_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    int failures = 0;
    std::printf("%-22s %7s %6s %7s %6s %6s %7s %8s %9s %9s %9s  %s\n", "scene", "frames", "loads", "steady", "allocs",
                "box2d", "events", "ev_alloc", "load_us", "slowest", "steady_us", "run");
    const char* only = std::getenv("DEEPLIGHT_BENCH_SCENE");  // one scene's backtraces at a time
    for (const std::string& name : shippedScenes()) {
        if (only && name != only) continue;
        const fs::path recorded = fs::path(DEEPLIGHT_SOURCE_DIR "/tests/replays") / (name + ".replay");
        const bool hasRecord = fs::exists(recorded);
        const RunFigures f = playReplay(hasRecord ? recorded.string() : madeUpRun(name, folder));
        const long steady = f.frames - f.loadFrames - f.firstFrames - f.eventFrames;
        // Box2D's block allocator and tree grow their pools only when more
        // contacts or proxies are alive than ever before: shown, not failed.
        const bool ok = f.frames > 0 && f.steadyAllocations == f.steadyBox2D;
        failures += ok ? 0 : 1;
        std::printf("%-22s %7ld %6ld %7ld %6ld %6ld %7ld %8ld %9.0f %9.0f %9.2f  %s%s\n", name.c_str(), f.frames,
                    f.loadFrames, steady, f.steadyAllocations, f.steadyBox2D, f.eventFrames, f.eventAllocations,
                    f.loadFrames ? f.loadUs / double(f.loadFrames) : 0.0, f.slowestLoadUs,
                    steady > 0 ? f.steadyUs / double(steady) : 0.0, hasRecord ? "recorded" : "made up",
                    ok ? "" : (f.frames == 0 ? "  FAILED: cannot play" : "  FAILED: steady frames allocated"));
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (failures) {
        std::printf("%d scene(s) allocate in steady frames; rerun with DEEPLIGHT_BENCH_TRACE_ALLOCS=1 for backtraces\n",
                    failures);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace deeplight

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--check-steady-allocations") return deeplight::checkSteadyAllocations();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
