/*
 * Works out a box afresh from the fields and the parent's box on each call; place and stretch only
 * set those fields.
 */
#include "platform/ui/UIRect.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>

namespace deeplight {

Rect2D UIRect::rectIn(const Rect2D& parent) const {
    const Vec2 lo = parent.min + glm::clamp(anchorMin, 0.0f, 1.0f) * parent.size;
    const Vec2 hi = parent.min + glm::clamp(anchorMax, 0.0f, 1.0f) * parent.size;
    // With anchors 0 and 1 across a parent 800 wide, a size of -20 gives 780; a negative sum
    // becomes zero.
    const Vec2 boxSize = glm::max(hi - lo + size, Vec2(0.0f));
    const Vec2 pivotAt = lo + (hi - lo) * pivot + position;
    return Rect2D{pivotAt - boxSize * pivot, boxSize};
}

void UIRect::place(Vec2 anchor, Vec2 positionPx, Vec2 sizePx) {
    anchorMin = anchorMax = anchor;
    position = positionPx;
    size = sizePx;
}

void UIRect::stretch(float insetPx) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    position = {0.0f, 0.0f};
    size = {-2.0f * insetPx, -2.0f * insetPx};
    // The centre pivot splits the inset evenly: an inset of 10 in 800 spans 10 to 790.
    pivot = {0.5f, 0.5f};
}

void UIRect::describe(TypeBuilder<UIRect>& t) {
    t.field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("position", &UIRect::position)
        .field("size", &UIRect::size)
        .field("pivot", &UIRect::pivot);
}

}  // namespace deeplight
