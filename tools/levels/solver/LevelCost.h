#pragma once
// What a level costs to run: opening it (its map, tilesets, templates, every
// object and body), and each frame of its proof run played headless, as the
// game runs a replay (the engine's frame without drawing).
#include "app/ReplayFile.h"

namespace deeplight::test {

struct LevelCost {
    double loadMs = 0.0;        ///< median of kLoads openings, each in a fresh engine
    int frames = 0;             ///< frames of the proof run in the level (not the one that leaves it)
    double frameMeanUs = 0.0;   ///< its frames' mean
    double frameP99Us = 0.0;    ///< the 99th percentile
    double frameMaxUs = 0.0;    ///< the slowest frame
    int slowestFrame = 0;       ///< which frame that was
};

inline constexpr int kLoads = 7;

/// Measures level N along its proof run `proof`.
LevelCost measureLevel(int number, const Replay& proof);

}  // namespace deeplight::test
