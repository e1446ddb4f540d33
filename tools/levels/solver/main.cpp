// level_solver: finds a run of each level given (or all shipped levels) on
// the headless game and writes it as the level's proof,
// tests/replays/levelN.replay. Prints one line a level: solved or not, its
// frames, the runs tried and the time taken; an unsolved level names the leg
// of its route that failed. Exits 1 when a level was not solved.
//
//   level_solver [--keep] [--tries N] [--seconds S] [--out DIR] all | N...
//   level_solver --traps all | N...    (looks for places she cannot leave alive)
//   level_solver --measure all | N...  (times each level's opening and frames)
//   level_solver --check all | N...    (says which levels' replays still finish them)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelCost.h"
#include "LevelSolver.h"
#include "TrapSearch.h"
#include "flow/ShippedLevels.h"
#include "support/LevelRoute.h"

namespace {

using namespace deeplight;
using namespace deeplight::test;
namespace fs = std::filesystem;

struct Options {
    std::vector<int> levels;
    bool keep = false;   ///< a level whose proof still holds is not solved again
    bool traps = false;    ///< look for traps along the levels' proofs instead of solving
    bool measure = false;  ///< time the levels' opening and proof frames instead of solving
    bool check = false;    ///< only play each level's replay and say whether it still finishes the level
    SolverBounds bounds;
    std::string outDir = std::string(DEEPLIGHT_SOURCE_DIR) + "/tests/replays";
};

constexpr const char* kUsage =
    "usage: level_solver [--keep] [--tries N] [--seconds S] [--out DIR] all | LEVEL...\n"
    "  Finds a run of each level along its route (tools/levels/routes/levelN.route)\n"
    "  and writes it to DIR/levelN.replay (default tests/replays).\n"
    "  --keep       leave a level alone while its replay still proves it\n"
    "  --tries N    variants of one leg tried (default 40)\n"
    "  --seconds S  time for one level (default 120)\n"
    "  --traps      solve nothing; look for places off each level's proof run\n"
    "               that she can enter and not leave alive (TrapSearch.h)\n"
    "  --measure    solve nothing; time each level's opening and the frames\n"
    "               of its proof run (LevelCost.h)\n"
    "  --check      solve nothing; play each level's replay and say whether\n"
    "               it still finishes the level\n";

bool readNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out > 0;
}

bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        double value = 0;
        const bool hasValue = i + 1 < argc;
        if (arg == "--keep") {
            o.keep = true;
        } else if (arg == "--traps") {
            o.traps = true;
        } else if (arg == "--measure") {
            o.measure = true;
        } else if (arg == "--check") {
            o.check = true;
        } else if ((arg == "--tries" || arg == "--seconds") && hasValue && readNumber(argv[i + 1], value)) {
            if (arg == "--tries" && (value != static_cast<int>(value) || value > 10000)) {
                error = "level_solver: --tries takes a whole number of variants, 1 or more";
                return false;
            }
            if (arg == "--tries") o.bounds.triesPerLeg = static_cast<int>(value);
            else o.bounds.secondsPerLevel = value;
            ++i;
        } else if (arg == "--tries" || arg == "--seconds") {
            error = "level_solver: " + arg + " needs a number above 0";
            return false;
        } else if (arg == "--out" && hasValue) {
            o.outDir = argv[++i];
        } else if (arg == "all") {
            for (const int n : shippedLevels()) o.levels.push_back(n);
        } else if (arg.find_first_not_of("0123456789") == std::string::npos && !arg.empty() && arg.size() < 4) {
            o.levels.push_back(std::stoi(arg));
        } else {
            error = "level_solver: " + arg + ": not a level number, \"all\" or an option (with its value)";
            return false;
        }
    }
    if (o.levels.empty()) error = "level_solver: which levels? Give their numbers or \"all\"";
    return error.empty();
}

/// What level N's replay at `path` lacks to prove it: "" when it proves it.
std::string proofProblem(int number, const std::string& path) {
    Replay replay;
    std::string error;
    if (!fs::exists(path)) return "no replay";
    if (!Replay::load(path, replay, error)) return error;
    return LevelSolver::check(number, replay);
}

bool proofHolds(int number, const std::string& path) { return proofProblem(number, path).empty(); }

/// Plays one level's replay; false when it no longer finishes the level.
bool checkLevel(int number, const Options& o) {
    const std::string name = "level" + std::to_string(number);
    const std::string problem = proofProblem(number, o.outDir + "/" + name + ".replay");
    if (problem.empty()) std::printf("%s: its replay finishes it\n", name.c_str());
    else std::printf("%s: its replay FAILS: %s\n", name.c_str(), problem.c_str());
    return problem.empty();
}

/// Solves one level and writes its replay once it plays back; false when not solved.
bool solveLevel(int number, const Options& o) {
    const std::string name = "level" + std::to_string(number);
    const std::string path = o.outDir + "/" + name + ".replay";
    if (o.keep && proofHolds(number, path)) {
        std::printf("%s: kept, its replay still finishes it\n", name.c_str());
        return true;
    }
    LevelRoute route;
    std::string error;
    if (!readLevelRoute(shippedRouteFolder() + "/" + name + ".route", route, error)) {
        std::printf("%s: NOT solved: %s\n", name.c_str(), error.c_str());
        return false;
    }
    const SolveResult r = LevelSolver(o.bounds).solve(number, route);
    if (!r.solved) {
        std::printf("%s: NOT solved, %d tries, %.2f s: %s\n", name.c_str(), r.tries, r.seconds, r.failure.c_str());
        return false;
    }
    // Written beside, checked as the tests will play it, then put in place.
    const std::string written = path + ".new";
    std::string problem;
    Replay played;
    if (!r.replay.save(written, error) || !Replay::load(written, played, error) ||
        !(problem = LevelSolver::check(number, played)).empty()) {
        std::printf("%s: NOT solved: the run found does not play back (%s)\n", name.c_str(),
                    (error + problem).c_str());
        fs::remove(written);
        return false;
    }
    fs::rename(written, path);
    // The route takes the legs the search chose, so the playthrough test
    // walks what the proof plays.
    const bool mended = r.route.legs != route.legs;
    if (mended && !writeLevelRoute(shippedRouteFolder() + "/" + name + ".route", r.route, error)) {
        std::printf("%s: solved, but %s\n", name.c_str(), error.c_str());
        return false;
    }
    std::printf("%s: solved, %zu frames (%.1f s of play), %d tries, %.2f s%s\n", name.c_str(), r.replay.frames.size(),
                r.replay.frames.size() / 60.0, r.tries, r.seconds, mended ? "; its route takes the legs found" : "");
    return true;
}

/// Times one level along its proof; false when it has none.
bool measureOne(int number, const Options& o) {
    const std::string name = "level" + std::to_string(number);
    Replay proof;
    std::string error;
    if (!Replay::load(o.outDir + "/" + name + ".replay", proof, error)) {
        std::printf("%s: no proof to measure along: %s\n", name.c_str(), error.c_str());
        return false;
    }
    const LevelCost c = measureLevel(number, proof);
    std::printf("%s: opens in %.2f ms (median of %d); %d frames: mean %.0f us, 99th %.0f us, slowest %.0f us (frame %d)\n",
                name.c_str(), c.loadMs, kLoads, c.frames, c.frameMeanUs, c.frameP99Us, c.frameMaxUs, c.slowestFrame);
    return c.frames > 0;
}

/// Looks for traps in one level along its proof; false when it found some or could not look.
bool searchLevel(int number, const Options& o) {
    const std::string name = "level" + std::to_string(number);
    const auto start = std::chrono::steady_clock::now();
    Replay proof;
    std::string error;
    if (!Replay::load(o.outDir + "/" + name + ".replay", proof, error)) {
        std::printf("%s: no proof to search along: %s\n", name.c_str(), error.c_str());
        return false;
    }
    const TrapReport r = searchTraps(number, proof);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!r.error.empty()) {
        std::printf("%s: %s\n", name.c_str(), r.error.c_str());
        return false;
    }
    std::string places;
    for (const Vec2& p : r.traps) places += " (" + std::to_string(p.x).substr(0, 6) + ", " + std::to_string(p.y).substr(0, 6) + ")";
    std::printf("%s: %d places, %d off her run tried, %zu she may not leave alive%s, %.1f s\n", name.c_str(), r.places,
                r.offRoute, r.traps.size(), places.empty() ? "" : (":" + places).c_str(), seconds);
    return r.traps.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!parse(argc, argv, o, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kUsage);
        return 2;
    }
    fs::create_directories(o.outDir);
    bool all = true;
    for (const int number : o.levels) {
        const bool ok = o.check     ? checkLevel(number, o)
                        : o.measure ? measureOne(number, o)
                        : o.traps   ? searchLevel(number, o)
                                    : solveLevel(number, o);
        all = ok && all;
        std::fflush(stdout);
    }
    return all ? 0 : 1;
}
