// Cost of a frame at 1920x1080 with 1,000 sprites and a water-like mesh, and
// the input latency of the frame loop.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_draw
//
// BM_FrameWindow: the game's window on SDL's default renderer (under Xvfb,
//   OpenGL on Mesa's llvmpipe, i.e. drawn by the CPU); one frame = the engine's
//   frame + drawing + present, without vsync. Counters: update_ms, draw_ms
//   (drawing and present), draw_share.
// BM_FrameOffscreen: the same scene drawn by SDL's software renderer into
//   memory (headless screenshots).
// BM_WaterPassOffscreen/0 and /1, BM_WaterPassWindow/0 and /1: a pool of the
//   water test scene's size (20 columns, 14 x 4 m, 1,260 x 360 picture pixels)
//   in front of 200 sprites; /0 draws it plainly (no screen pass), /1 through
//   the water's screen pass (copy of the frame, wave, tint). Counters: draw_ms
//   per frame, allocs_per_frame (operator new calls while drawing, after
//   warm-up), frame_copies.
// BM_InputLatency/Hz: frames paced to a display of that rate; key presses
//   arrive from another thread at random moments; latency = from the press to
//   the end of the frame whose physics step first saw it (target: one physics
//   step, 20 ms, plus one frame); shown_* adds the wait for the display's
//   next refresh, when the player sees that frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "DrawBench.h"
#include "app/DemoComponents.h"
#include "app/TouchControls.h"
#include "app/sdl/OffscreenFrontEnd.h"
#include "app/sdl/SdlFrontEnd.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "water/WaterBody.h"
#include "water/WaterEffect.h"
#include "water/WaterRenderGlobals.h"

namespace {

using namespace deeplight;
using namespace deeplight::bench;

constexpr int kSprites = 1000;
constexpr int kWaterColumns = 128;
constexpr const char* kPictures[] = {"kira/idle", "kira/run1", "kira/run2", "kira/jump", "tiles/ground",
                                     "tiles/wall", "tiles/spikes", "tiles/platform", "crate", "battery"};

/// 1,000 sprites scattered over the view (a fixed seed), a quarter mirrored,
/// some turned, in five sorting orders, and a water strip across the bottom.
bool buildScene(Scene& scene, std::string&) {
    SceneObject& cam = scene.createObject("Camera");
    cam.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    cam.addComponent<Camera>().orthographicSize = 1080.0f / 2.0f / 64.0f;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-15.0f, 15.0f), y(-8.0f, 8.0f), turn(0.0f, 360.0f);
    for (int i = 0; i < kSprites; ++i) {
        SceneObject& o = scene.createObject("Sprite");
        o.transform().setLocalPosition({x(rng), y(rng), 0.0f});
        o.transform().setLocalEulerDegrees({0.0f, i % 4 == 0 ? 180.0f : 0.0f, i % 7 == 0 ? turn(rng) : 0.0f});
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite = SpriteId{kPictures[i % std::size(kPictures)]};
        s.pixelsPerUnit = 64.0f;
        s.sortingOrder = i % 5;
    }
    SceneObject& water = scene.createObject("Water");
    water.transform().setLocalPosition({-15.0f, -5.5f, 0.0f});
    auto& mesh = water.addComponent<MeshRenderer>();
    mesh.sortingLayer = "Foreground";
    auto& w = water.addComponent<DemoWater>();
    w.columns = kWaterColumns;
    w.width = 30.0f;
    return true;
}

/// A camera and a few sprites: the latency run measures the loop, not drawing.
bool buildLightScene(Scene& scene, std::string&) {
    scene.createObject("Camera").addComponent<Camera>().orthographicSize = 1080.0f / 2.0f / 64.0f;
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = scene.createObject("Sprite");
        o.transform().setLocalPosition({i - 10.0f, 0.0f, 0.0f});
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite = SpriteId{"crate"};
        s.pixelsPerUnit = 64.0f;
    }
    return true;
}

void BM_FrameWindow(benchmark::State& state) {
    if (!readyForWindow(state)) return;
    auto engine = makeBenchEngine(buildScene);
    SdlFrontEnd frontEnd;
    std::string error;
    if (!frontEnd.start(*engine, fullHdWindow(), error)) return state.SkipWithError(error.c_str());
    TouchControls touch;
    double updateMs = 0, drawMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frontEnd.pollEvents(*engine, true);
        engine->advanceFrame(1.0f / 60.0f);
        const auto t1 = std::chrono::steady_clock::now();
        frontEnd.draw(*engine, touch);
        frontEnd.present();
        SDL_RenderFlush(frontEnd.window().renderer());
        updateMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        drawMs += msSince(t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_ms"] = updateMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["draw_share"] = drawMs / (drawMs + updateMs);
    state.counters["sprites"] = frontEnd.drawer()->stats().sprites;
    state.counters["calls"] = frontEnd.drawer()->stats().geometryCalls;
    state.SetLabel(frontEnd.window().rendererName());
    frontEnd.stop(*engine);
    engine.reset();
}
BENCHMARK(BM_FrameWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_FrameOffscreen(benchmark::State& state) {
    auto engine = makeBenchEngine(buildScene);
    OffscreenFrontEnd frontEnd;
    std::string error;
    if (!frontEnd.start(*engine, AppOptions{}, error)) return state.SkipWithError(error.c_str());
    TouchControls touch;
    double updateMs = 0, drawMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine->advanceFrame(1.0f / 60.0f);
        const auto t1 = std::chrono::steady_clock::now();
        frontEnd.draw(*engine, touch);
        updateMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        drawMs += msSince(t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_ms"] = updateMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["draw_share"] = drawMs / (drawMs + updateMs);
    engine.reset();
}
BENCHMARK(BM_FrameOffscreen)->Unit(benchmark::kMillisecond)->MinTime(3.0);

constexpr int kWaterBackdropSprites = 200;

/// The water test scene's view: a pool of 20 columns, 14 x 4 m, seen by a
/// camera 6 m high, in front of crates; the camera's water effect is switched on
/// or off by the benchmark.
bool buildWaterScene(Scene& scene, std::string&) {
    SceneObject& cam = scene.createObject("Camera");
    cam.transform().setLocalPosition({0.0f, 2.0f, -10.0f});
    cam.addComponent<Camera>().orthographicSize = 6.0f;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-10.0f, 10.0f), y(-3.0f, 7.0f);
    for (int i = 0; i < kWaterBackdropSprites; ++i) {
        SceneObject& o = scene.createObject("Crate");
        o.transform().setLocalPosition({x(rng), y(rng), 1.0f});
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite = SpriteId{"crate"};
        s.pixelsPerUnit = 64.0f;
    }
    SceneObject& water = scene.createObject("Water");
    water.setLayer(WaterEffect::kWaterLayer);
    water.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    water.transform().setLocalScale({14.0f, 4.0f, 1.0f});
    auto& mesh = water.addComponent<MeshRenderer>();
    mesh.material = "water";
    mesh.sortingOrder = 10;
    for (int i = 0; i < 40; ++i)
        mesh.colors.push_back(i % 2 == 0 ? Color{0.25f, 0.55f, 0.85f, 0.55f} : Color{0.05f, 0.2f, 0.45f, 0.8f});
    water.addComponent<WaterBody>();
    return true;
}

/// Draws the water scene through `frontEnd` with the camera's water effect on
/// for /1 and off for /0; `present` shows a window's frame and waits for its
/// drawing.
template <class FrontEndT, class Present>
void runWaterPass(benchmark::State& state, FrontEndT& frontEnd, Engine& engine, Present present) {
    WaterRenderGlobals::global().reset();
    SceneObject& cam = *engine.activeScene()->find("Camera");
    auto& effect = cam.addComponent<WaterEffect>();
    effect.setEnabled(state.range(0) != 0);
    timeDrawing(state, frontEnd, engine, present);
    state.counters["frame_copies"] = frontEnd.drawer()->stats().frameCopies;
    state.counters["triangles"] = frontEnd.drawer()->stats().triangles;
    WaterRenderGlobals::global().reset();
}

void BM_WaterPassOffscreen(benchmark::State& state) {
    auto engine = makeBenchEngine(buildWaterScene);
    OffscreenFrontEnd frontEnd;
    std::string error;
    if (!frontEnd.start(*engine, AppOptions{}, error)) return state.SkipWithError(error.c_str());
    runWaterPass(state, frontEnd, *engine, [] {});
    engine.reset();
}
BENCHMARK(BM_WaterPassOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WaterPassWindow(benchmark::State& state) {
    if (!readyForWindow(state)) return;
    auto engine = makeBenchEngine(buildWaterScene);
    SdlFrontEnd frontEnd;
    std::string error;
    if (!frontEnd.start(*engine, fullHdWindow(), error)) return state.SkipWithError(error.c_str());
    runWaterPass(state, frontEnd, *engine, [&] {
        frontEnd.present();
        SDL_RenderFlush(frontEnd.window().renderer());
    });
    state.SetLabel(frontEnd.window().rendererName());
    frontEnd.stop(*engine);
    engine.reset();
}
BENCHMARK(BM_WaterPassWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// Notes the moment a physics step first sees the key held.
class LatencyProbe : public Component {
public:
    bool seen = false;
    void physicsStep() override {
        if (engine().input().getKey(KeyCode::Space)) seen = true;
    }
};

void BM_InputLatency(benchmark::State& state) {
    if (!readyForWindow(state)) return;
    const double frameMs = 1000.0 / static_cast<double>(state.range(0));
    auto engine = makeBenchEngine(buildLightScene);
    LatencyProbe& probe = engine->activeScene()->createObject("Probe").addComponent<LatencyProbe>();
    SdlFrontEnd frontEnd;
    AppOptions o;
    o.windowMode = WindowMode::Windowed;
    o.vsync = false;  // Xvfb has no vertical blank: the loop paces itself like a display of this rate
    std::string error;
    if (!frontEnd.start(*engine, o, error)) return state.SkipWithError(error.c_str());
    TouchControls touch;
    std::mt19937 rng(11);
    std::vector<double> latencies;  // to the end of the frame whose physics step saw the press
    std::vector<double> shown;      // to the display refresh after that frame
    auto nextFrame = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Let go of the key, then press it at a random moment of a later frame.
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_SPACE;
        SDL_PushEvent(&e);
        probe.seen = false;
        const double delayMs = std::uniform_real_distribution<double>(2.0 * frameMs, 3.0 * frameMs)(rng);
        std::chrono::steady_clock::time_point pressedAt;
        std::thread presser([&] {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delayMs));
            SDL_Event down = e;
            down.type = SDL_KEYDOWN;
            down.key.state = SDL_PRESSED;
            pressedAt = std::chrono::steady_clock::now();
            SDL_PushEvent(&down);
        });
        std::chrono::steady_clock::time_point appliedAt, shownAt;
        while (true) {
            frontEnd.pollEvents(*engine, true);
            engine->advanceFrame(frontEnd.frameDeltaSec());
            frontEnd.draw(*engine, touch);
            frontEnd.present();
            SDL_RenderFlush(frontEnd.window().renderer());
            appliedAt = std::chrono::steady_clock::now();
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double, std::milli>(frameMs));
            std::this_thread::sleep_until(nextFrame);  // the display's refresh shows the frame
            shownAt = std::chrono::steady_clock::now();
            if (shownAt > nextFrame) nextFrame = shownAt;  // a late frame: the next refresh is a whole frame on
            if (probe.seen) break;
        }
        presser.join();
        const double ms = std::chrono::duration<double, std::milli>(appliedAt - pressedAt).count();
        latencies.push_back(ms);
        shown.push_back(std::chrono::duration<double, std::milli>(shownAt - pressedAt).count());
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(latencies.begin(), latencies.end());
    std::sort(shown.begin(), shown.end());
    const auto p99 = [](const std::vector<double>& v) { return v[static_cast<std::size_t>(v.size() * 0.99)]; };
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] = p99(latencies);
    state.counters["max_ms"] = latencies.back();
    state.counters["shown_median_ms"] = shown[shown.size() / 2];
    state.counters["shown_max_ms"] = shown.back();
    state.counters["target_ms"] = Clock::kPhysicsStepSec * 1000.0 + frameMs;
    frontEnd.stop(*engine);
    engine.reset();
}
BENCHMARK(BM_InputLatency)->Arg(60)->Arg(144)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
