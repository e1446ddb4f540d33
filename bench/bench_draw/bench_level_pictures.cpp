// Cost of a level's pictures, part of bench_draw:
//
//   build/bench/bench_draw --benchmark_filter=LevelPictures --benchmark_repetitions=5
//
// BM_LevelPictures: every picture a level of the first area can show — her
// sprite sheet, the area's two tile sets and three backdrops, the plain
// tiles and every fitting, pickup and interface picture of content/sprites/
// (an upper bound: a level uses fewer) — decoded from PNG into textures of a
// software renderer, as the front end does on their first draw. Counters:
// pictures, megapixels.
//
// BM_LevelPicturesPrefetched: the same pictures as the game gets them: her
// sheet, the darkness and the fittings decoded on the worker at start-up, the level's
// backdrops and tile sets while the loading screen shows (level1.tmj's
// pictures); the timed part is what the level's first frame still pays
// (the pictures nobody prefetched). Counter upload_ms: making the textures of
// the prefetched pictures, which the frames before the level do as the worker
// finishes each.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sdl/SpriteStore.h"

namespace {

using namespace deeplight;
namespace fs = std::filesystem;

const std::string kContent = DEEPLIGHT_SOURCE_DIR "/content";

/// Content paths ("sprites/kira.png") of the pictures a first-area level may show.
std::vector<std::string> levelPictures() {
    std::vector<std::string> out;
    // The menu's picture and the drawing tests' pictures are never in a level.
    for (const auto& e : fs::directory_iterator(kContent + "/sprites")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".png" && name != "menu_backdrop.png" && name.rfind("test_", 0) != 0)
            out.push_back("sprites/" + name);
    }
    for (const auto& e : fs::directory_iterator(kContent + "/sprites/areas/works"))
        out.push_back("sprites/areas/works/" + e.path().filename().string());
    return out;
}

void BM_LevelPictures(benchmark::State& state) {
    const std::vector<std::string> pictures = levelPictures();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return state.SkipWithError(SDL_GetError());
    double pixels = 0;
    for (auto _ : state) {
        SpriteStore store(renderer, kContent, [](const std::string&) {});
        pixels = 0;
        for (const std::string& p : pictures) {
            SDL_Texture* t = store.image(p);
            int w = 0, h = 0;
            if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            pixels += double(w) * h;
        }
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["pictures"] = double(pictures.size());
    state.counters["megapixels"] = pixels / 1e6;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_LevelPictures)->Unit(benchmark::kMillisecond);

void BM_LevelPicturesPrefetched(benchmark::State& state) {
    const std::vector<std::string> pictures = levelPictures();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return state.SkipWithError(SDL_GetError());
    double pixels = 0, uploadSec = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            SpriteStore store(renderer, kContent, [](const std::string&) {});
            store.prefetchCommon();
            if (!store.prefetchMap("levels/level1.tmj")) return state.SkipWithError("no levels/level1.tmj");
            store.decoder().waitIdle();
            // The frames before the level (intro, menu, loading screen) make the textures.
            const auto before = std::chrono::steady_clock::now();
            store.adoptPrefetched();
            uploadSec += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            state.ResumeTiming();
            pixels = 0;
            for (const std::string& p : pictures) {
                SDL_Texture* t = store.image(p);
                int w = 0, h = 0;
                if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
                pixels += double(w) * h;
            }
            benchmark::DoNotOptimize(pixels);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["pictures"] = double(pictures.size());
    state.counters["megapixels"] = pixels / 1e6;
    state.counters["upload_ms"] = 1e3 * uploadSec / double(state.iterations());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
// Each iteration decodes everything untimed first: a fixed count keeps the run short.
BENCHMARK(BM_LevelPicturesPrefetched)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
