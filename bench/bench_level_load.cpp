// Cost of opening a level: reading the Tiled map and its tilesets, building
// the drawing data and the merged terrain, placing the objects from their
// templates, setting every field and waking the scene (bodies included).
// Heap use is counted by replacing the global operator new; the process's
// peak resident size is reported as well.
//
// Two levels: the largest shipped one, and a long generated level (320 x 60
// cells, 400 objects) standing for the biggest level a designer would make.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameTypes.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TiledMapLoader.h"
#include "platform/physics/LayerTable.h"
#include "support/AllocationCounter.h"
#include "support/ContentProbe.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kSource = DEEPLIGHT_SOURCE_DIR;
constexpr int kColumns = 320;
constexpr int kRows = 60;
constexpr int kObjects = 400;

void registerTypes() {
    registerAllTypes(ComponentRegistry::global());
    test::registerContentProbe(ComponentRegistry::global());
}

Json prop(const char* name, const char* type, Json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

/// A long level over the fixtures' tilesets: ground with pits, slopes and
/// half tiles, floating platforms, wall pillars, and objects of three kinds.
std::string generatedLevel() {
    std::vector<std::uint32_t> ground(kColumns * kRows, 0), walls(kColumns * kRows, 0);
    auto at = [](int c, int r) { return std::size_t(r) * kColumns + std::size_t(c); };
    for (int c = 0; c < kColumns; ++c) {
        const bool pit = c % 40 >= 36;
        for (int r = kRows - 4; r < kRows && !pit; ++r) ground[at(c, r)] = 1;
        if (c % 40 == 35) ground[at(c, kRows - 5)] = 2;         // a slope before each pit
        if (c % 17 == 3) ground[at(c, kRows - 5)] = 4;          // a half-height step
        if (c % 11 == 0) ground[at(c, kRows - 6)] = 3;          // decoration
        if (c % 23 < 5) ground[at(c, kRows - 12 - c % 7)] = 1;  // floating platforms
        if (c % 60 == 0)
            for (int r = 0; r < kRows - 4; ++r) walls[at(c, r)] = 5 | (r % 2 ? 0x40000000u : 0u);
    }
    Json objects = Json::array();
    for (int i = 0; i < kObjects; ++i) {
        const int id = i + 1;
        const float x = float(i % kColumns) * 32.0f * float(kColumns) / kObjects;
        const float y = float(kRows - 6) * 32.0f;
        Json o = {{"id", id}, {"x", x}, {"y", y}, {"rotation", 0}, {"visible", true}};
        if (i % 3 == 0) {
            o.update({{"name", "Gate " + std::to_string(id)},
                      {"type", "Gate"},
                      {"width", 32},
                      {"height", 64},
                      {"properties", Json::array({prop("ContentProbe.count", "int", id)})}});
        } else if (i % 3 == 1) {
            o.update({{"template", "gate.tj"},
                      {"properties", Json::array({prop("ContentProbe.target", "object", id - 1)})}});
        } else {
            o.update({{"name", "Lamp " + std::to_string(id)},
                      {"type", "Lamp"},
                      {"width", 0},
                      {"height", 0},
                      {"properties", Json::array({prop("ContentProbe.partner", "object", id - 2)})}});
        }
        objects.push_back(std::move(o));
    }
    auto layer = [](int id, const char* name, const std::vector<std::uint32_t>& data) {
        return Json{{"id", id}, {"name", name}, {"type", "tilelayer"}, {"width", kColumns}, {"height", kRows},
                    {"x", 0},   {"y", 0},       {"opacity", 1},        {"visible", true},   {"data", data}};
    };
    Json walls5 = {{"firstgid", 5},
                   {"name", "walls"},
                   {"image", "fixture_tiles.png"},
                   {"tilewidth", 32},
                   {"tileheight", 32},
                   {"tilecount", 4},
                   {"columns", 4},
                   {"properties", Json::array({prop("layer", "string", "wall"), prop("tag", "string", "wall")})}};
    Json map = {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"infinite", false},
        {"width", kColumns},
        {"height", kRows},
        {"tilewidth", 32},
        {"tileheight", 32},
        {"tilesets", Json::array({Json{{"firstgid", 1}, {"source", "fixture_tiles.tsj"}}, walls5})},
        {"layers", Json::array({layer(1, "Ground", ground), layer(2, "Walls", walls),
                                Json{{"id", 3}, {"name", "Things"}, {"type", "objectgroup"}, {"objects", objects}}})}};
    return map.dump(1);
}

fs::path largestShippedLevel() {
    fs::path best;
    std::uintmax_t bestSize = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource + "/content/levels")) {
        if (entry.path().extension() == ".tmj" && entry.file_size() > bestSize) {
            bestSize = entry.file_size();
            best = entry.path();
        }
    }
    return best;
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Opens `scene` over and over; each timed iteration is one whole load.
void runLoads(benchmark::State& state, Engine& engine, const std::string& scene) {
    if (!engine.scenes().openNow(scene)) {
        state.SkipWithError(engine.scenes().lastError().c_str());
        return;
    }
    const std::size_t objects = engine.activeScene()->objectCount();
    long long allocations = 0;
    long long bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().unloadActive();
        const long long a0 = deeplight::bench::heapAllocations();
        const long long b0 = deeplight::bench::heapBytesAllocated();
        state.ResumeTiming();
        engine.scenes().openNow(scene);
        state.PauseTiming();
        allocations += deeplight::bench::heapAllocations() - a0;
        bytes += deeplight::bench::heapBytesAllocated() - b0;
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["objects"] = double(objects);
    state.counters["allocs_per_load"] = double(allocations) / n;
    state.counters["alloc_MB_per_load"] = double(bytes) / n / (1024.0 * 1024.0);
    state.counters["peak_RSS_MB"] = double(peakResidentKb()) / 1024.0;
}

void BM_LoadLargestShippedLevel(benchmark::State& state) {
    registerTypes();
    EngineConfig config;
    config.echoLog = false;
    config.contentDir = kSource + "/content";
    Engine engine(config);
    auto content = ContentLibrary::install(engine, ComponentRegistry::global());
    const fs::path level = largestShippedLevel();
    state.SetLabel(level.filename().string());
    runLoads(state, engine, level.stem().string());
}
BENCHMARK(BM_LoadLargestShippedLevel)->Unit(benchmark::kMillisecond);

void BM_LoadGeneratedLongLevel(benchmark::State& state) {
    registerTypes();
    EngineConfig config;
    config.echoLog = false;
    const std::string fixtures = kSource + "/tests/platform/fixtures/content";
    config.contentDir = fixtures;
    Engine engine(config);
    auto content = ContentLibrary::install(engine, ComponentRegistry::global());
    // The fixtures have no layer table of their own: the level's "ground" and
    // "wall" are the shipped ones (loaded here, so the benchmark also runs alone).
    std::string error;
    if (!engine.layers().loadFromFile(kSource + "/content/layers.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string text = generatedLevel();
    content->files().setStandIn(content->paths().levelFile("generated"), text);
    content->registerScenes();
    state.counters["cells"] = kColumns * kRows;
    state.counters["map_KB"] = double(text.size()) / 1024.0;
    runLoads(state, engine, "generated");
    TiledMapLoader loader(*content);
    Scene scratch(engine, "scratch");
    loader.loadFile(scratch, content->paths().levelFile("generated"), error);
    state.counters["terrain_pieces"] = double(loader.terrainPieces());
}
BENCHMARK(BM_LoadGeneratedLongLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace deeplight

BENCHMARK_MAIN();
