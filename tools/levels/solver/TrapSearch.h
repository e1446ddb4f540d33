#pragma once
// Looks for places in a level that the heroine can enter and never leave
// except by dying: a pit with walls too high, a ledge too far from any way
// back. The places are sampled from the map's grid: every empty cell with a
// tile under it, open (through empty cells) to the cells her proof run
// passes. She is put at each one that is off that run, on the level as it
// opens, and tries a few ways out: walking either way (striking, or not),
// hopping either way
// (a jump each time she lands), one jump either way (with and without a
// dash), climbing by wall jumps, holding Up. A place from which none of them
// brings her back, alive, to stand on a cell where the run stood is reported.
//
// Its limits: what the grid does not show is not sampled (a moving
// platform's top, the inside of a false wall); the level is as it opens, so
// a gate that the route opens is still shut; and "a way back" is one of the
// few tries, not every sequence of keys, so a place left only by a trick is
// reported too: a report is a place to look at, not a proof of a trap.
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "platform/Math.h"

namespace deeplight::test {

struct TrapReport {
    int places = 0;            ///< places sampled
    int offRoute = 0;          ///< of them off the proof run's cells, tried
    std::vector<Vec2> traps;   ///< places no try left alive
    std::string error;         ///< the map or the level could not be read
};

/// Searches level N, whose proof run is `proof`.
TrapReport searchTraps(int number, const Replay& proof);

}  // namespace deeplight::test
