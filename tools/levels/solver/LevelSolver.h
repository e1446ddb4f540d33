#pragma once
// Finds a run of a level from its start to the next level's loading screen,
// with all three batteries and its letter, on the headless game. The level's
// route (tools/levels/routes/levelN.route) gives the designer's waypoints;
// where a leg fails as written, the search tries variants of it (the jump
// point moved up to 2 either way, the jump held longer or shorter, the dash
// earlier or later or a dash added, a wait of up to 3 s before the leg to
// time a moving thing, and combinations of these, the fewest changes first)
// and, when none of them gets through, varies the legs before it. Each try plays the level again from its
// start: the game is deterministic, so a prefix of legs walked the same way
// ends in the same state.
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "support/LevelRoute.h"

namespace deeplight::test {

struct SolverBounds {
    int triesPerLeg = 40;             ///< variants of one leg, the leg as written first
    int backtrackLegs = 2;            ///< legs before a failing one that the search may vary
    double secondsPerLevel = 120.0;   ///< wall-clock time for one level
};

struct SolveResult {
    bool solved = false;
    int tries = 0;                    ///< runs of the level played
    double seconds = 0.0;             ///< wall-clock time spent
    std::string failure;              ///< unsolved: the leg that failed furthest on, and why
    Replay replay;                    ///< solved: the run, from the level's first frame
    LevelRoute route;                 ///< solved: the legs as walked, the variants the search chose
};

class LevelSolver {
public:
    explicit LevelSolver(SolverBounds bounds) : bounds_(bounds) {}

    SolveResult solve(int number, const LevelRoute& route) const;
    /// What a recorded run of level N lacks to prove it, "" when it proves it;
    /// played as the game plays a replay.
    static std::string check(int number, const Replay& replay);
    /// The variants of a leg the search tries, the leg as written first.
    static std::vector<RouteLeg> variants(const RouteLeg& leg, int most);

private:
    SolverBounds bounds_;
};

}  // namespace deeplight::test
