#pragma once
// A plain colour over the whole screen: fades to black, the red flash of
// the heroine's death. Drawn among the canvases by its sorting order.
#include <algorithm>

#include "platform/ComponentDecl.h"

namespace deeplight {

class FullScreenOverlay : public Component {
public:
    Color color{0.0f, 0.0f, 0.0f, 1.0f};  ///< the colour; its alpha scales the opacity
    float opacity = 0.0f;                 ///< 0 clear .. 1 covers the screen
    int sortingOrder = 0;                 ///< among canvases and overlays, lowest drawn first

    /// The colour to draw, with opacity folded into alpha (clamped to [0, 1]).
    Color drawnColor() const {
        Color c = color;
        c.a = std::clamp(color.a * opacity, 0.0f, 1.0f);
        return c;
    }
    void setOpacity(float value) { opacity = value; }

    static void describe(TypeBuilder<FullScreenOverlay>& t);
};

}  // namespace deeplight
