#pragma once
// The eased back-and-forth shared by the saw, the crusher and the moving
// platforms: a triangle wave of the time, smoothed at both ends, taking an
// object from the start of its path to the far end and back.
#include <algorithm>
#include <cmath>

#include "platform/Math.h"

namespace deeplight::path {

/// The triangle wave of `t` with the given length: rises from 0 to `length`
/// over `length` units of t, falls back over the next `length`.
inline float pingPong(double t, float length) {
    if (length <= 0.0f) return 0.0f;
    // In double: game time grows all session, and a float's fraction would thin out.
    const double period = 2.0 * length;
    double m = std::fmod(t, period);
    if (m < 0.0) m += period;
    return static_cast<float>(length - std::fabs(m - length));
}

/// 3q² − 2q³ on q clamped to [0, 1]: leaves and arrives at rest.
inline float smoothStep01(float q) {
    const float c = std::clamp(q, 0.0f, 1.0f);
    return std::clamp(c * c * (3.0f - 2.0f * c), 0.0f, 1.0f);
}

/// How far along its path (0 at the start, 1 at the far end) an object is
/// whose wave has the given length, `cycles` units of time into it.
inline float easedFraction(double cycles, float waveLength) {
    return smoothStep01(pingPong(cycles, waveLength));
}

/// Units of the wave that `timeSec` makes with one length per `secondsForOneLength`.
inline double cyclesOf(double timeSec, float secondsForOneLength) {
    return secondsForOneLength > 0.0f ? timeSec / secondsForOneLength : 0.0;
}

inline Vec3 lerp(Vec3 from, Vec3 to, float s) { return from + (to - from) * s; }

}  // namespace deeplight::path
