#pragma once
// The layout box of a UI element inside its parent's box: anchors as
// fractions of the parent, an offset and a size in reference pixels, and a
// pivot. An element without a UIRect fills its parent's box.
#include "platform/ComponentDecl.h"
#include "platform/ui/Rect2D.h"

namespace deeplight {

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};   ///< lower-left anchor, fraction of the parent box, [0,1]²
    Vec2 anchorMax{0.5f, 0.5f};   ///< upper-right anchor; equal to anchorMin for a fixed-size box
    Vec2 position{0.0f, 0.0f};    ///< offset of the pivot from its anchored place, reference pixels
    Vec2 size{100.0f, 100.0f};    ///< size in reference pixels, added to the anchors' span when they differ
    Vec2 pivot{0.5f, 0.5f};       ///< the point of the box that `position` places (and scaling keeps), fraction of the box

    /// The box inside a parent box (both in the parent's units).
    Rect2D rectIn(const Rect2D& parent) const;
    /// Anchors at one point, with this position and size.
    void place(Vec2 anchor, Vec2 positionPx, Vec2 sizePx);
    /// Anchors at the parent's corners: the box follows the parent's size, `insetPx` smaller on every side.
    void stretch(float insetPx = 0.0f);

    static void describe(TypeBuilder<UIRect>& t);
};

}  // namespace deeplight
