// Cost of the film grain over a 1920x1080 frame, part of bench_draw:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_draw --benchmark_filter=FilmGrain
//
// BM_FilmGrainOffscreen/0 and /1, BM_FilmGrainWindow/0 and /1: a camera and
// 200 sprites drawn with the front end's overlays, "fx" 0 (no grain) or 1
// (grain). Counters: draw_ms per frame (drawing, and for the window its
// present), allocs_per_frame (operator new calls while drawing, after warm-up).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <random>

#include "DrawBench.h"
#include "app/sdl/OffscreenFrontEnd.h"
#include "app/sdl/SdlFrontEnd.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace deeplight;
using namespace deeplight::bench;

constexpr int kBackdropSprites = 200;

bool buildGrainScene(Scene& scene, std::string&) {
    SceneObject& cam = scene.createObject("Camera");
    cam.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cam.addComponent<Camera>();
    camera.orthographicSize = 1080.0f / 2.0f / 64.0f;
    camera.backgroundColor = {0.1f, 0.1f, 0.12f, 1.0f};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-15.0f, 15.0f), y(-8.0f, 8.0f);
    for (int i = 0; i < kBackdropSprites; ++i) {
        SceneObject& o = scene.createObject("Crate");
        o.transform().setLocalPosition({x(rng), y(rng), 0.0f});
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite = SpriteId{"crate"};
        s.pixelsPerUnit = 64.0f;
    }
    return true;
}

std::unique_ptr<Engine> makeGrainEngine(bool grain) {
    auto engine = makeBenchEngine(buildGrainScene);
    engine->prefs().setInt("fx", grain ? 1 : 0);
    return engine;
}

void BM_FilmGrainOffscreen(benchmark::State& state) {
    auto engine = makeGrainEngine(state.range(0) != 0);
    OffscreenFrontEnd frontEnd;
    std::string error;
    if (!frontEnd.start(*engine, AppOptions{}, error)) return state.SkipWithError(error.c_str());
    timeDrawing(state, frontEnd, *engine, [] {});
    engine.reset();
}
BENCHMARK(BM_FilmGrainOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FilmGrainWindow(benchmark::State& state) {
    if (!readyForWindow(state)) return;
    auto engine = makeGrainEngine(state.range(0) != 0);
    SdlFrontEnd frontEnd;
    std::string error;
    if (!frontEnd.start(*engine, fullHdWindow(), error)) return state.SkipWithError(error.c_str());
    timeDrawing(state, frontEnd, *engine, [&] {
        frontEnd.present();
        SDL_RenderFlush(frontEnd.window().renderer());
    });
    state.SetLabel(frontEnd.window().rendererName());
    frontEnd.stop(*engine);
    engine.reset();
}
BENCHMARK(BM_FilmGrainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
