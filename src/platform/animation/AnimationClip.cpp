/*
 * Validates a clip and puts its events into playing order. finalize() checks the length first,
 * because key and event times are measured against it, then the tracks, then the events, and stops
 * at the first problem. checkTrack() says what is wrong and describeTrack() says where. Sorting
 * comes last, so a clip that fails keeps its event order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace deeplight {

namespace {
// Gives for example "tracks[1] ('Arm' position)"; an empty path reads as "own object".
std::string describeTrack(const AnimationTrack& t, std::size_t index) {
    std::string where = "tracks[" + std::to_string(index) + "] (";
    where += t.path.empty() ? std::string("own object") : "'" + t.path + "'";
    where += std::string(" ") + trackPropertyName(t.property) + ")";
    return where;
}

bool checkTrack(const AnimationTrack& t, float lengthSec, std::string& error) {
    if (t.keys.empty()) {
        error = "has no keys";
        return false;
    }
    if (t.property == TrackProperty::Enabled && t.componentClass.empty()) {
        error = "an enabled track needs the class name of the component it switches";
        return false;
    }
    for (std::size_t i = 0; i < t.keys.size(); ++i) {
        const float time = t.keys[i].timeSec;
        const std::string where = "keys[" + std::to_string(i) + "]: ";
        // The finite test is needed because NaN compares false with both bounds and would pass.
        // Both ends count as inside: a key at 2 s fits a 2 s clip.
        if (!std::isfinite(time) || time < 0.0f || time > lengthSec) {
            error = where + "time " + std::to_string(time) + " is outside the clip (0 to " +
                    std::to_string(lengthSec) + " s)";
            return false;
        }
        // Keys are checked, not sorted, and equal times pass: 0, 0.5, 0.5 is in order.
        if (i > 0 && time < t.keys[i - 1].timeSec) {
            error = where + "time " + std::to_string(time) + " comes before the previous key's";
            return false;
        }
    }
    return true;
}
}  // namespace

bool AnimationClip::finalize(std::string& error) {
    if (!std::isfinite(lengthSec) || lengthSec <= 0.0f) {
        error = "length must be a positive number of seconds";
        return false;
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        std::string problem;
        if (!checkTrack(tracks[i], lengthSec, problem)) {
            error = describeTrack(tracks[i], i) + ": " + problem;
            return false;
        }
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        const std::string where = "events[" + std::to_string(i) + "]: ";
        if (e.operation.empty()) {
            error = where + "names no operation";
            return false;
        }
        if (!std::isfinite(e.timeSec) || e.timeSec < 0.0f || e.timeSec > lengthSec) {
            error = where + "time " + std::to_string(e.timeSec) + " is outside the clip";
            return false;
        }
    }
    // Stable: events at the same time keep the order the designer wrote.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.timeSec < b.timeSec; });
    return true;
}

}  // namespace deeplight
