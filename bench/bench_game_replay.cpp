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
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/HeadlessFrontEnd.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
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
    long steadyAllocations = 0;     // over all steady frames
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
    const bool trace = std::getenv("DEEPLIGHT_BENCH_TRACE_ALLOCS") != nullptr;
    const auto start = Clock::now();
    for (;;) {
        const std::uint64_t opened = scenes.openedCount();
        const long allocs = bench::allAllocations();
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
        } else {
            f.steadyAllocations += made;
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
    const double steady = static_cast<double>(f.frames - f.loadFrames - f.firstFrames);
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["loads"] = static_cast<double>(f.loadFrames);
    state.counters["steady_us"] = steady > 0 ? f.steadyUs / steady : 0;
    state.counters["steady_allocs"] = static_cast<double>(f.steadyAllocations);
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

}  // namespace
}  // namespace deeplight

BENCHMARK_MAIN();
