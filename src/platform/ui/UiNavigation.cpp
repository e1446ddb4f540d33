#include "platform/ui/UiNavigation.h"

#include <cmath>
#include <limits>

namespace deeplight {

namespace {
// Centres closer than this (canvas units) count as one place.
constexpr float kSamePlace = 0.5f;
// A sideways gap weighs this much more than the distance along the move, so
// that the button straight below wins over a nearer one off to the side.
constexpr float kSidewaysWeight = 2.0f;


struct Axes {
    float along;     // distance in the direction of the move (> 0: ahead)
    float gap;       // gap across the move between the two boxes (0: they overlap)
    float sideways;  // offset of the centres across the move
};

float intervalGap(float aMin, float aMax, float bMin, float bMax) {
    return std::max(0.0f, std::max(aMin - bMax, bMin - aMax));
}

Axes measure(const Rect2D& from, const Rect2D& to, NavDirection d) {
    const Vec2 delta = to.center() - from.center();
    const bool vertical = d == NavDirection::Up || d == NavDirection::Down;
    const float sign = (d == NavDirection::Up || d == NavDirection::Right) ? 1.0f : -1.0f;
    if (vertical) {
        return {delta.y * sign, intervalGap(from.min.x, from.max().x, to.min.x, to.max().x), std::fabs(delta.x)};
    }
    return {delta.x * sign, intervalGap(from.min.y, from.max().y, to.min.y, to.max().y), std::fabs(delta.y)};
}

bool allInOnePlace(std::span<const NavItem> items) {
    for (const NavItem& item : items) {
        const Vec2 d = item.box.center() - items.front().box.center();
        if (std::fabs(d.x) > kSamePlace || std::fabs(d.y) > kSamePlace) return false;
    }
    return true;
}

std::size_t stepInOrder(std::size_t count, std::size_t from, NavDirection d) {
    const bool forward = d == NavDirection::Down || d == NavDirection::Right;
    return forward ? (from + 1) % count : (from + count - 1) % count;
}
}  // namespace

std::size_t navigate(std::span<const NavItem> items, std::size_t from, NavDirection direction) {
    if (items.empty() || from >= items.size()) return from;
    if (allInOnePlace(items)) return stepInOrder(items.size(), from, direction);
    const bool vertical = direction == NavDirection::Up || direction == NavDirection::Down;
    std::size_t best = from;
    float bestScore = std::numeric_limits<float>::max();
    // Ahead: the nearest, the sideways gap weighing more.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Axes a = measure(items[from].box, items[i].box, direction);
        // Left and right stay on the row (a toggle's left is not a button far
        // down the page); up and down may step across to an offset column.
        if (i == from || a.along <= kSamePlace || (!vertical && a.gap > kSamePlace)) continue;
        const float score = a.along + kSidewaysWeight * a.gap + 0.01f * a.sideways;
        if (score < bestScore) bestScore = score, best = i;
    }
    if (best != from) return best;
    // Nothing ahead: wrap to the farthest one behind in the same row or column.
    float bestGap = std::numeric_limits<float>::max();
    float bestAlong = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Axes a = measure(items[from].box, items[i].box, direction);
        if (i == from || a.along >= -kSamePlace || (!vertical && a.gap > kSamePlace)) continue;
        const bool closer = a.gap < bestGap - kSamePlace;
        const bool sameGapFarther = std::fabs(a.gap - bestGap) <= kSamePlace && a.along < bestAlong;
        if (closer || sameGapFarther) bestGap = a.gap, bestAlong = a.along, best = i;
    }
    return best;
}

}  // namespace deeplight
