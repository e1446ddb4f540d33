#pragma once
// Moving a selection by the layout: up and down go to the nearest button in
// the next row, left and right to the next one on the same row; at an edge
// the selection wraps to the far end of the same row or column. Buttons that
// all share one place (no layout) step by their order in the list instead.
#include <cstddef>
#include <span>

#include "platform/ui/Rect2D.h"

namespace deeplight {

enum class NavDirection { Up, Down, Left, Right };

/// A button's place for navigation: its box in canvas units (y up).
struct NavItem {
    Rect2D box;
};

/// The index of the item to move to from `from` (an index into `items`), or
/// `from` when there is nowhere to go.
std::size_t navigate(std::span<const NavItem> items, std::size_t from, NavDirection direction);

}  // namespace deeplight
