#pragma once
// Where the on-screen touch controls sit on the 1920x1080 picture, as the
// player arranged them: their size, how far they are raised from the bottom
// edge and moved in from the sides, their opacity, and a left-handed swap that puts jump, dash and use
// on the left and the arrows on the right. Pure: the front end lays out and
// hit-tests with it, and the touch options page shows the same places.
#include <array>
#include <string_view>

#include "platform/Math.h"

namespace deeplight {

class PreferenceStore;

enum class TouchControl { Left, Right, Jump, Dash, Use, Pause };
inline constexpr int kTouchControlCount = 6;

/// One control on the picture.
struct TouchButton {
    TouchControl control;
    Vec2 center;              ///< picture pixels, origin top left, y down
    float radiusPx;           ///< drawn size; a touch counts a little outside it
    std::string_view sprite;  ///< picture under content/sprites/
};

/// The player's arrangement (the touch options).
struct TouchArrangement {
    float size = 1.0f;        ///< radius and spacing from the nearest bottom corner, 0.5-1.5
    float opacity = 1.0f;     ///< multiplies the drawn opacity, 0.2-1
    float raisePx = 0.0f;     ///< moved up from the bottom edge, picture pixels
    float insetPx = 0.0f;     ///< moved in from the side edges, picture pixels
    bool leftHanded = false;  ///< the two groups swap sides (pause stays top right)
    bool operator==(const TouchArrangement&) const = default;
};

using TouchButtons = std::array<TouchButton, kTouchControlCount>;

/// The controls as designed (arrangement defaults).
const TouchButtons& defaultTouchButtons();
/// The controls in the player's arrangement.
TouchButtons arrangeTouchButtons(const TouchArrangement& arrangement);
/// The arrangement the store holds (the touch options, defaults when absent).
TouchArrangement storedTouchArrangement(const PreferenceStore& prefs);

}  // namespace deeplight
