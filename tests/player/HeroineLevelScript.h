#pragma once
// The keys of the recorded run of the test level, frame by frame at 1/60 s:
// walk right past the first checkpoint, jump against the tower and slide
// down it, wall-jump off it up onto the ledge, jump from the ledge onto the
// tower, jump and dash over the spike pit, pass the second checkpoint, walk
// into the spikes on the high ground, and after the respawn jump them and
// walk into the end zone.
#include <vector>

#include "platform/input/KeyCode.h"

namespace deeplight::test {

struct ScriptedKey {
    int frame;    ///< frame at whose start the key changes
    KeyCode key;
    bool down;
};

/// Frames the run lasts.
inline constexpr int kHeroineLevelScriptFrames = 600;

inline std::vector<ScriptedKey> heroineLevelScript() {
    using K = KeyCode;
    return {
        // walk right past the first checkpoint to the tower
        {10, K::RightArrow, true},
        // jump up the tower face; at the top she slides down it
        {70, K::Space, true},
        {95, K::Space, false},
        // wall jump: away from the tower, jump again
        {100, K::RightArrow, false},
        {100, K::LeftArrow, true},
        {100, K::Space, true},
        // let go above the ledge and land on it
        {116, K::LeftArrow, false},
        {130, K::Space, false},
        // from the ledge, jump right onto the tower
        {170, K::RightArrow, true},
        {174, K::Space, true},
        {192, K::RightArrow, false},
        {200, K::Space, false},
        // run to the tower's edge, jump, and dash over the spike pit
        {225, K::RightArrow, true},
        {236, K::Space, true},
        {246, K::X, true},
        {248, K::X, false},
        // let go during the dash: she lands past the second checkpoint
        {252, K::RightArrow, false},
        {262, K::Space, false},
        // its light is on: walk into the spikes on the high ground
        {380, K::RightArrow, true},
        // let go while dead
        {410, K::RightArrow, false},
        // respawned at the second checkpoint: run and jump the spikes
        {480, K::RightArrow, true},
        {497, K::Space, true},
        // let go and land in the end zone
        {512, K::RightArrow, false},
        {520, K::Space, false},
    };
}

}  // namespace deeplight::test
