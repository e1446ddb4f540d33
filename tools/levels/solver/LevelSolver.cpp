#include "LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <sstream>

#include "game/GameTypes.h"
#include "platform/input/KeyCode.h"
#include "support/LevelProof.h"
#include "support/RouteWalker.h"
#include "support/ShippedGame.h"

namespace deeplight::test {
namespace {

/// Frames she stands still after the level opens: she lands and the caption shows.
constexpr int kLandingFrames = 30;

/// How one try of the level went.
struct Attempt {
    int failedLeg = -1;          ///< the leg she did not walk, -1 when she walked them all
    Vec2 at{0.0f, 0.0f};         ///< where she was when it failed
    std::string shortfall;       ///< what the run lacks to prove the level
    std::vector<InputFrame> inputs;
};

/// Plays the level from its start along `legs`, then leaves it as a player
/// does: lets go, waits for the panels and presses Space.
Attempt walkLevel(int number, const std::vector<RouteLeg>& legs) {
    Attempt a;
    ShippedGame game(registerGameTypes);
    if (!enterLevel(*game.engine, number, a.shortfall)) {
        a.failedLeg = 0;
        return a;
    }
    LevelProof proof(*game.engine, number);
    RouteWalker walker(*game.engine);
    walker.onFrame = [&](const InputFrame& input) {
        proof.watch();  // the game as the last frame left it
        a.inputs.push_back(input);
    };
    for (int i = 0; i < kLandingFrames; ++i) walker.step();
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (!walker.walk(legs[i])) {
            a.failedLeg = static_cast<int>(i);
            a.at = walker.heroine();
            return a;
        }
    }
    walker.release();
    for (int i = 0; i < kExitPanelFrames; ++i) walker.step();
    walker.key(KeyCode::Space, true);
    walker.step();
    walker.key(KeyCode::Space, false);
    walker.step();
    walker.step();
    proof.watch();
    a.shortfall = proof.shortfall();
    return a;
}

std::string describeFailure(const Attempt& a, const std::vector<RouteLeg>& legs) {
    std::ostringstream out;
    if (a.failedLeg < 0) {
        out << "every leg walked, but " << a.shortfall;
    } else if (!a.shortfall.empty()) {
        out << a.shortfall;
    } else {
        const RouteLeg& leg = legs[a.failedLeg];
        out << "leg " << a.failedLeg + 1 << " (to " << leg.x << ": " << leg.what << ") fails: she is at " << a.at.x
            << ", " << a.at.y;
    }
    return out.str();
}

/// Moves the search on from a try that failed at leg `failed`: that leg's next
/// variant or, once they are all tried, an earlier leg's (the legs after it
/// start over as written). False when nothing within the bounds is left.
bool advance(std::vector<int>& choice, const std::vector<std::vector<RouteLeg>>& variants, int failed, int back) {
    for (int j = failed; j >= std::max(0, failed - back); --j) {
        if (choice[j] + 1 < static_cast<int>(variants[j].size())) {
            ++choice[j];
            std::fill(choice.begin() + j + 1, choice.end(), 0);
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<RouteLeg> LevelSolver::variants(const RouteLeg& leg, int most) {
    // Each setting's values, the route's own first and the nearest next.
    std::vector<float> shifts{0.0f};
    std::vector<int> holds{leg.jumpHoldFrames};
    std::vector<std::optional<int>> dashes{leg.dashAfter};
    const std::vector<float> waits{0.0f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f};  // times a saw, a crusher, a platform
    if (leg.jumpFrom) shifts.insert(shifts.end(), {-0.25f, 0.25f, -0.5f, 0.5f, -1.0f, 1.0f, -1.5f, 1.5f, -2.0f, 2.0f});
    if (leg.jumpFrom || leg.wallJumps) {
        for (const int hold : {28, 20, 32, 16})
            if (hold != leg.jumpHoldFrames) holds.push_back(hold);
    }
    if (leg.jumpFrom && leg.dashAfter) {
        for (const int shift : {1, -1, 2, -2, 4, -4, 6})
            if (*leg.dashAfter + shift >= 0) dashes.push_back(*leg.dashAfter + shift);
    } else if (leg.jumpFrom) {
        dashes.insert(dashes.end(), {10, 6, 14});  // a gap too wide for the jump alone
    }
    // Every combination, the fewest settings changed first, then the smallest changes.
    struct Pick {
        int changed, distance;
        std::size_t shift, hold, dash, wait;
    };
    std::vector<Pick> picks;
    for (std::size_t a = 0; a < shifts.size(); ++a)
        for (std::size_t b = 0; b < holds.size(); ++b)
            for (std::size_t c = 0; c < dashes.size(); ++c)
                for (std::size_t d = 0; d < waits.size(); ++d)
                    picks.push_back({(a > 0) + (b > 0) + (c > 0) + (d > 0), static_cast<int>(a + b + c + d), a, b, c, d});
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& x, const Pick& y) {
        return x.changed != y.changed ? x.changed < y.changed : x.distance < y.distance;
    });
    std::vector<RouteLeg> out;
    const int room = std::max(1, most - 1);  // the leg as written always, and a place kept for the slow one
    for (const Pick& p : picks) {
        if (static_cast<int>(out.size()) >= room) break;
        RouteLeg v = leg;
        if (v.jumpFrom) *v.jumpFrom += shifts[p.shift];
        v.jumpHoldFrames = holds[p.hold];
        v.dashAfter = dashes[p.dash];
        v.waitSec += waits[p.wait];
        out.push_back(v);
    }
    RouteLeg slow = leg;  // a leg that only ran out of time
    slow.limitSec *= 2.0f;
    if (static_cast<int>(out.size()) < most) out.push_back(slow);
    return out;
}

SolveResult LevelSolver::solve(int number, const LevelRoute& route) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    SolveResult result;
    std::vector<std::vector<RouteLeg>> variants;
    for (const RouteLeg& leg : route.legs) variants.push_back(LevelSolver::variants(leg, bounds_.triesPerLeg));
    std::vector<int> choice(route.legs.size(), 0);
    int furthest = -2;
    while (true) {
        std::vector<RouteLeg> legs;
        for (std::size_t i = 0; i < choice.size(); ++i) legs.push_back(variants[i][choice[i]]);
        Attempt a = walkLevel(number, legs);
        ++result.tries;
        if (a.failedLeg < 0 && a.shortfall.empty()) {
            result.solved = true;
            result.route.legs = legs;
            result.replay.scene = "level" + std::to_string(number);
            result.replay.prefs = levelEntryPrefs(number);
            for (const InputFrame& input : a.inputs) result.replay.frames.push_back({RouteWalker::kFrameSec, input, {}});
            break;
        }
        // A run that walks every leg and still falls short is the last leg's to mend.
        const int failed = a.failedLeg < 0 ? static_cast<int>(legs.size()) - 1 : a.failedLeg;
        if (failed >= furthest) {
            furthest = failed;
            result.failure = describeFailure(a, legs);
        }
        if (elapsed() > bounds_.secondsPerLevel || !advance(choice, variants, failed, bounds_.backtrackLegs)) break;
    }
    result.seconds = elapsed();
    return result;
}

std::string LevelSolver::check(int number, const Replay& replay) {
    ShippedGame game(registerGameTypes);
    std::string error;
    if (!enterLevel(*game.engine, number, error)) return error;
    LevelProof proof(*game.engine, number);
    proof.play(replay);
    return proof.shortfall();
}

}  // namespace deeplight::test
