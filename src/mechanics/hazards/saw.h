#pragma once
// The spinning saw: slides back and forth between where it stands and its
// far end, easing to a stop at each end, and turns two clockwise turns a
// second. Its motion follows the game clock, so every saw of the same
// period moves in step and all of them stand still while the game is
// paused. The lethal trigger ("przeszkoda") is scene data.
#include "platform/ComponentDecl.h"

namespace deeplight {

class saw : public Component {
public:
    /// Turning speed about the axis facing the camera, degrees a second (clockwise).
    static constexpr float kSpinDegreesPerSec = -720.0f;

    ObjectRef farEnd;                    ///< marks the far end of the path
    Vec3 frometh{0, 0, 0};               ///< start of the path, captured at start
    Vec3 untoeth{0, 0, 0};               ///< far end of the path, captured at start
    float secondsForOneLength = 3.0f;    ///< time to travel the path once, s

    /// Where the saw stands at game time `timeSec`.
    Vec3 positionAt(double timeSec) const;

    void start() override;
    void frame() override;
    static void describe(TypeBuilder<saw>& t);
};

}  // namespace deeplight
