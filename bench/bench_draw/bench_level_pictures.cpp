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
#include <benchmark/benchmark.h>

#include <SDL.h>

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
    for (const auto& e : fs::directory_iterator(kContent + "/sprites"))
        if (e.path().extension() == ".png") out.push_back("sprites/" + e.path().filename().string());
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

}  // namespace
