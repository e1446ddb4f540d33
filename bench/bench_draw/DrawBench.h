#pragma once
// What the drawing benchmarks of bench_draw share: an engine over the game's
// content, the window they open, and the timed drawing loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/AppOptions.h"
#include "app/TouchControls.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "support/AllocationCounter.h"

namespace deeplight::bench {

/// An engine over the content folder with `builder`'s scene open and its log
/// kept quiet.
std::unique_ptr<Engine> makeBenchEngine(SceneManager::SceneBuilder builder);

/// Milliseconds from `t0` until now.
double msSince(std::chrono::steady_clock::time_point t0);

/// Before opening a window: skips the benchmark without a display, and sends
/// sound to SDL's dummy driver so that runs stay quiet.
bool readyForWindow(benchmark::State& state);

/// A window of full HD that presents as fast as it can, so that the frame's
/// own cost is what is measured.
AppOptions fullHdWindow();

/// Draws `engine`'s scene through `frontEnd` `state.iterations()` times after a
/// warm-up, timing each frame's drawing and `present` (which shows a window's
/// frame and waits for its drawing, or does nothing offscreen). Sets the
/// counters draw_ms (per frame) and allocs_per_frame (operator new calls while
/// drawing); the engine's own frame is left out of both.
template <class FrontEndT, class Present>
void timeDrawing(benchmark::State& state, FrontEndT& frontEnd, Engine& engine, Present present) {
    TouchControls touch;
    for (int i = 0; i < 30; ++i) {  // warm-up: textures, buffers, text
        engine.advanceFrame(1.0f / 60.0f);
        frontEnd.draw(engine, touch);
        present();
    }
    double drawMs = 0;
    long allocations = 0;
    for (auto _ : state) {
        engine.advanceFrame(1.0f / 60.0f);
        const long before = heapAllocations();
        const auto t0 = std::chrono::steady_clock::now();
        frontEnd.draw(engine, touch);
        present();
        drawMs += msSince(t0);
        allocations += heapAllocations() - before;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawMs / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}

}  // namespace deeplight::bench
