#pragma once
// An axis-aligned rectangle: the UI's layout boxes in canvas units (y up).
#include "platform/Math.h"

namespace deeplight {

struct Rect2D {
    Vec2 min{0.0f, 0.0f};   ///< bottom-left corner
    Vec2 size{0.0f, 0.0f};  ///< width and height, never negative
    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    /// Edges included on the low side, excluded on the high side, so that two boxes side by side never both hold a point.
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y; }
    bool operator==(const Rect2D&) const = default;
};

}  // namespace deeplight
