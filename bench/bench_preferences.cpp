// Cost of the preference store: a durable save of a realistic store (about 60 keys)
// and the in-memory reads that scripts do every frame.
//
//   build/bench/bench_preferences [--benchmark_filter=...]
//
// The save writes into a fresh folder under $DEEPLIGHT_BENCH_DIR (default: the
// system temporary folder), so put that on the disk you want to measure.
#include "platform/PreferenceStore.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLetters = 21;
constexpr int kLanguages = 9;
constexpr int kFlushIterations = 2000;
constexpr double kPercentile99 = 0.99;

/// The keys a player's store holds after a while: settings, statistics, the 21
/// letter flags, bindings, and a few level slots (about 60 in all).
void fillLikeAPlayer(deeplight::PreferenceStore& store) {
    for (const char* key : {"lewel", "ktorylevel", "language", "muzyka", "fx", "screen", "ilebaterii",
                            "ileartefaktow", "ilesmierci", "ilecheckpointow", "ilekomputerow", "iledrzwi",
                            "ilekluczy", "prolog", "literki", "lev1"}) {
        store.setInt(key, 1);
    }
    for (int letter = 1; letter <= kLetters; ++letter) {
        store.setInt("lit" + std::to_string(letter), letter % 2);
    }
    for (int slot = 0; slot < 20; ++slot) {
        store.setInt("slot" + std::to_string(slot), slot * 37);
    }
    store.setString("jump", "Space");
    store.setString("dash", "X");
    store.setString("use", "Z");
}

fs::path makeBenchFolder() {
    const char* base = std::getenv("DEEPLIGHT_BENCH_DIR");
    std::string pattern = ((base != nullptr && *base != '\0') ? fs::path(base) : fs::temp_directory_path()) /
                          "deeplight-bench-prefs-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

/// One save as the game does it after a counter goes up: one changed key, then flush.
void BM_DurableFlush60Keys(benchmark::State& state) {
    const fs::path folder = makeBenchFolder();
    if (folder.empty()) {
        state.SkipWithError("cannot create the benchmark folder");
        return;
    }
    std::vector<double> micros;
    micros.reserve(kFlushIterations);
    {
        deeplight::PreferenceStore store(folder / "prefs.json");
        fillLikeAPlayer(store);
        store.flush();
        int deaths = 0;
        for (auto _ : state) {
            store.setInt("ilesmierci", ++deaths);
            const auto start = std::chrono::steady_clock::now();
            const bool saved = store.flush();
            const auto end = std::chrono::steady_clock::now();
            if (!saved) {
                state.SkipWithError("flush failed");
                break;
            }
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    if (!micros.empty()) {
        state.counters["median_us"] = percentile(micros, 0.5);
        state.counters["p99_us"] = percentile(micros, kPercentile99);
        state.counters["max_us"] = percentile(micros, 1.0);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_DurableFlush60Keys)->Iterations(kFlushIterations)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// A flush with nothing new, which most frames that flush would hit.
void BM_FlushUnchanged(benchmark::State& state) {
    deeplight::PreferenceStore store;
    fillLikeAPlayer(store);
    store.flush();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.flush());
    }
}
BENCHMARK(BM_FlushUnchanged);

void BM_GetIntPresent(benchmark::State& state) {
    deeplight::PreferenceStore store;
    fillLikeAPlayer(store);
    const long long before = deeplight::bench::heapAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt("lit17"));
    }
    state.counters["allocs_per_read"] = benchmark::Counter(static_cast<double>(deeplight::bench::heapAllocations() - before),
                                                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetIntPresent);

void BM_GetIntAbsent(benchmark::State& state) {
    deeplight::PreferenceStore store;
    fillLikeAPlayer(store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt("nosuchkey"));
    }
}
BENCHMARK(BM_GetIntAbsent);

/// The reads of one frame in a level: the language label (up to nine reads) and
/// the letters display (21 reads of keys built once at start).
void BM_ReadsOfOneFrame(benchmark::State& state) {
    deeplight::PreferenceStore store;
    fillLikeAPlayer(store);
    std::vector<std::string> letterKeys;
    for (int letter = 1; letter <= kLetters; ++letter) {
        letterKeys.push_back("lit" + std::to_string(letter));
    }
    const long long before = deeplight::bench::heapAllocations();
    for (auto _ : state) {
        int sum = 0;
        for (int reads = 0; reads < kLanguages; ++reads) {
            sum += store.getInt("language");
        }
        for (const std::string& key : letterKeys) {
            sum += store.getInt(key);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(deeplight::bench::heapAllocations() - before),
                                                            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadsOfOneFrame);

}  // namespace


BENCHMARK_MAIN();
