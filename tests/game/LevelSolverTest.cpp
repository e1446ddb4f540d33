// The level solver (tools/levels/solver) mends a route that no longer gets
// through where a variant of a leg does, and names the leg where none does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "LevelSolver.h"
#include "support/LevelRoute.h"
#include "support/Sanitized.h"

namespace deeplight::test {
namespace {

/// Level N's shipped route with one leg's line changed.
LevelRoute routeWith(int number, const std::string& line, const std::string& instead) {
    const std::string shipped = shippedRouteFolder() + "/level" + std::to_string(number) + ".route";
    std::stringstream text;
    text << std::ifstream(shipped).rdbuf();
    std::string route = text.str();
    const std::size_t at = route.find(line);
    EXPECT_NE(at, std::string::npos) << shipped << " has no leg " << line;
    if (at != std::string::npos) route.replace(at, line.size(), instead);
    const std::string path = ::testing::TempDir() + "/changed.route";
    std::ofstream(path) << route;
    LevelRoute out;
    std::string error;
    EXPECT_TRUE(readLevelRoute(path, out, error)) << error;
    return out;
}

TEST(LevelSolver, ARouteThatFailsAsWrittenIsMendedByAVariantOfTheLeg) {
    const struct {
        int level;
        const char* leg;
        const char* broken;
    } cases[] = {
        {10, "to 50.0 jump 39.3 dash 10 :", "to 50.0 jump 39.3 :"},     // the gap needs a dash
        {10, "to 50.0 jump 39.3 dash 10 :", "to 50.0 jump 37.5 dash 10 :"},  // jumps too early, onto the spikes
        {6, "to 17.0 jump 10.2 :", "to 17.0 jump 11.5 :"},              // jumps too late
    };
    for (const auto& c : cases) {
        if (kSanitizedBuild && &c != &cases[0]) break;  // a whole search costs seconds there
        SCOPED_TRACE(c.broken);
        const SolveResult r = LevelSolver(SolverBounds{}).solve(c.level, routeWith(c.level, c.leg, c.broken));
        ASSERT_TRUE(r.solved) << r.failure;
        EXPECT_GT(r.tries, 1) << "the route as written should have failed";
        EXPECT_EQ(LevelSolver::check(c.level, r.replay), "") << "the run found plays back as found";
    }
}

TEST(LevelSolver, ALevelItCannotSolveNamesTheLegThatFailed) {
    // Without wall jumps she cannot climb the shaft; no wait or earlier leg mends that.
    SolverBounds bounds;
    bounds.triesPerLeg = 3;
    bounds.backtrackLegs = 1;
    const SolveResult r = LevelSolver(bounds).solve(
        10, routeWith(10, "to 40.0 above 15.2 walljumps :", "to 40.0 above 15.2 :"));
    EXPECT_FALSE(r.solved);
    EXPECT_LE(r.tries, 3 * 3) << "the bounds hold";
    EXPECT_NE(r.failure.find("leg 4 (to 40: up the shaft by wall jumps) fails: she is at"), std::string::npos)
        << r.failure;
}

}  // namespace
}  // namespace deeplight::test
