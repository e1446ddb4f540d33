#pragma once
// A clip: keyed tracks over a length of time, and events that call a named
// operation of the animated object's components at a given time (the attack
// calls its blow and its end, an effect calls its own removal at its last
// frame). Read from content/animations/*.clip.json or built in code.
#include <string>
#include <vector>

#include "platform/OpArg.h"
#include "platform/animation/AnimationTrack.h"

namespace deeplight {

/// A call made when the playhead reaches `timeSec`, once per pass.
struct AnimationEvent {
    float timeSec = 0.0f;   ///< time within the clip, seconds, in [0, length]
    std::string operation{};  ///< asked of the animated object ("CheckAttackHitBox")
    OpArg argument{};       ///< optional argument of the operation
};

class AnimationClip {
public:
    float lengthSec = 1.0f;              ///< duration of one pass, seconds, > 0
    bool loop = false;                   ///< starts over at the end (a state may override it)
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  ///< kept in ascending time by finalize()

    /// Checks the length, key and event times (within [0, length], keys in
    /// ascending order) and sorts the events by time. False with a message
    /// naming the entry ("tracks[1] (Arm position): keys[2]: ...").
    bool finalize(std::string& error);
};

}  // namespace deeplight
