#include "app/TouchControls.h"

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace deeplight {
namespace {

constexpr float kButtonRadiusPx = 90.0f;
constexpr float kPauseRadiusPx = 60.0f;

}  // namespace

const std::array<TouchControls::Layout, kTouchControlCount>& TouchControls::layout() {
    static const std::array<Layout, kTouchControlCount> table{{
        {TouchControl::Left, {170.0f, 920.0f}, kButtonRadiusPx, "touch_left"},
        {TouchControl::Right, {400.0f, 920.0f}, kButtonRadiusPx, "touch_right"},
        {TouchControl::Jump, {1750.0f, 920.0f}, kButtonRadiusPx, "touch_jump"},
        {TouchControl::Dash, {1520.0f, 920.0f}, kButtonRadiusPx, "touch_dash"},
        {TouchControl::Use, {1750.0f, 690.0f}, kButtonRadiusPx, "touch_use"},
        {TouchControl::Pause, {1830.0f, 90.0f}, kPauseRadiusPx, "touch_pause"},
    }};
    return table;
}

void TouchControls::update(std::span<const TouchPoint> touches, VirtualInput& vi, Input* keys) {
    if (!touches.empty() && !visible_) {
        visible_ = true;
        vi.setTouchControlsActive(true);
    }
    if (!visible_) return;
    pressed_.fill(false);
    pointer_.reset();
    for (const TouchPoint& t : touches) {
        bool onControl = false;
        for (const Layout& l : layout()) {
            if (glm::distance(t.position, l.center) <= l.radiusPx * kTouchSlack) {
                pressed_[static_cast<int>(l.control)] = true;
                onControl = true;
            }
        }
        if (!onControl && !pointer_) pointer_ = t.position;
    }
    const float horizontal = (isPressed(TouchControl::Right) ? 1.0f : 0.0f) - (isPressed(TouchControl::Left) ? 1.0f : 0.0f);
    vi.setVirtualAxis("Horizontal", horizontal);
    vi.setVirtualButton("Jump", isPressed(TouchControl::Jump));
    vi.setVirtualButton("Dashh", isPressed(TouchControl::Dash));
    vi.setVirtualButton("Use", isPressed(TouchControl::Use));
    if (!keys) return;
    keys->setKey(KeyCode::Escape, isPressed(TouchControl::Pause));
    if (pointer_) keys->setPointer(*pointer_, true);
    else if (pointerWasDown_) keys->setPointer(keys->capture().pointer, false);
    pointerWasDown_ = pointer_.has_value();
}

void TouchControls::hide(VirtualInput& vi) {
    if (!visible_) return;
    visible_ = false;
    pressed_.fill(false);
    pointer_.reset();
    vi.setTouchControlsActive(false);
    vi.clearVirtualControls();
}

}  // namespace deeplight
