/*
 * Times a level's openings and then the frames of its proof run, on a steady clock that wall-clock
 * changes do not disturb. Each opening gets a fresh game, and one more game plays the replay,
 * feeding each recorded input before the frame it belongs to. A level that cannot be entered ends
 * the measurement early, with the fields not yet reached left at zero.
 */
#include "LevelCost.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/input/Input.h"
#include "support/LevelProof.h"
#include "support/ShippedGame.h"

namespace deeplight::test {
namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Sorts its own copy, so the caller's order survives. The list must not be empty; with seven
// values the result is the one at index 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

LevelCost measureLevel(int number, const Replay& proof) {
    LevelCost cost;
    std::string error;
    std::vector<double> loads;
    for (int i = 0; i < kLoads; ++i) {
        ShippedGame game(registerGameTypes);
        // The clock starts after the game is built, so only entering the level counts.
        const Clock::time_point start = Clock::now();
        if (!enterLevel(*game.engine, number, error)) return cost;
        loads.push_back(microseconds(Clock::now() - start) / 1000.0);
    }
    cost.loadMs = median(loads);

    ShippedGame game(registerGameTypes);
    if (!enterLevel(*game.engine, number, error)) return cost;
    std::vector<double> frames;
    frames.reserve(proof.frames.size());
    const std::string level = "level" + std::to_string(number);
    for (const ReplayFrame& frame : proof.frames) {
        game.engine->input().apply(frame.input);
        const Clock::time_point start = Clock::now();
        game.engine->advanceFrame(frame.frameSec);
        const double took = microseconds(Clock::now() - start);
        // The frame that leaves the level unloads it: a scene change, not a frame of play.
        if (game.engine->scenes().activeName() != level) break;
        frames.push_back(took);
    }
    // The maximum and the mean below need at least one frame; loadMs is kept.
    if (frames.empty()) return cost;
    cost.frames = static_cast<int>(frames.size());
    const auto slowest = std::max_element(frames.begin(), frames.end());
    cost.frameMaxUs = *slowest;
    cost.slowestFrame = static_cast<int>(slowest - frames.begin());
    double sum = 0.0;
    for (const double f : frames) sum += f;
    cost.frameMeanUs = sum / frames.size();
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    // With 200 frames this is index 198, the second slowest; with 100 or fewer it is the slowest.
    cost.frameP99Us = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    return cost;
}

}  // namespace deeplight::test
