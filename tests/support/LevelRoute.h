#pragma once
// A player's way through a level, as a designer writes it beside the level's
// layout: tools/levels/routes/levelN.route, one leg a line,
//
//     to X [jump J] [dash N] [hop F] [use] [attack] [hold up|down] [free]
//          [above Y] [below Y] [until] [walljumps] [wait S] [limit S] : what the leg does
//
// The format is described in docs/levels.md ("Routes").
#include <optional>
#include <string>
#include <vector>

namespace deeplight::test {

/// One leg: walk towards `x` until she stands there (or a height ends it).
struct RouteLeg {
    float x = 0.0f;
    std::optional<float> jumpFrom;   ///< jump once on passing this x, in the leg's direction
    std::optional<int> dashAfter;    ///< dash this many frames into that jump
    int jumpHoldFrames = 24;         ///< how long the jump key is held (short for a hop)
    bool pressUse = false;           ///< press "use" (a wall switch, a terminal) as the leg starts
    bool attack = false;             ///< strike again and again on the way
    int holdVertical = 0;            ///< 1: hold Up (climb, swim up), -1: hold Down
    bool free = false;               ///< arriving needs no ground under her (water, ladder, rope)
    std::optional<float> aboveY;     ///< the leg ends once she is higher than this
    std::optional<float> belowY;     ///< the leg ends once she is lower than this
    bool untilHeight = false;        ///< only that height ends the leg: at x she stays, holding up or down
    bool wallJumps = false;          ///< climb a shaft by wall jumps until aboveY
    float waitSec = 0.0f;            ///< stand still this long first (to time a moving thing)
    float limitSec = 8.0f;           ///< a leg not walked in this time fails
    std::string what;                ///< what the leg does, for the message when it fails

    bool operator==(const RouteLeg&) const = default;
};

struct LevelRoute {
    std::vector<RouteLeg> legs;
};

/// The folder of the shipped routes.
std::string shippedRouteFolder();

/// Reads a route; false with a message naming the file, the line and the fault.
bool readLevelRoute(const std::string& path, LevelRoute& out, std::string& error);

/// One leg as a route line ("to X ... : what"), read back as the same leg.
std::string routeLine(const RouteLeg& leg);

/// Writes `route` over the legs of the route file at `path`, keeping its
/// comment lines at the top; false with a message when it cannot.
bool writeLevelRoute(const std::string& path, const LevelRoute& route, std::string& error);

}  // namespace deeplight::test
