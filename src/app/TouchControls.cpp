/*
 * Turns the fingers of one frame into virtual controls and, in live play, into the Escape key and
 * the pointer. Each update() that gets past the visibility test rebuilds the pressed flags from
 * nothing, so a press lasts no longer than its finger; arrange() replaces the layout that touches
 * are tested against.
 */
#include "app/TouchControls.h"

#include <glm/geometric.hpp>

#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace deeplight {
const std::array<TouchControls::Layout, kTouchControlCount>& TouchControls::layout() { return defaultTouchButtons(); }

void TouchControls::arrange(const TouchArrangement& arrangement) {
    if (arrangement == arrangement_) return;
    arrangement_ = arrangement;
    current_ = arrangeTouchButtons(arrangement);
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
        for (const Layout& l : current_) {
            // A radius of 100 takes touches up to 125 pixels from the center. The loop does not
            // stop at a match, so one finger between two controls can press both.
            if (glm::distance(t.position, l.center) <= l.radiusPx * kTouchSlack) {
                pressed_[static_cast<int>(l.control)] = true;
                onControl = true;
            }
        }
        if (!onControl && !pointer_) pointer_ = t.position;
    }
    // Left and right held together cancel to 0.
    const float horizontal = (isPressed(TouchControl::Right) ? 1.0f : 0.0f) - (isPressed(TouchControl::Left) ? 1.0f : 0.0f);
    vi.setVirtualAxis("Horizontal", horizontal);
    vi.setVirtualButton("Jump", isPressed(TouchControl::Jump));
    vi.setVirtualButton("Dashh", isPressed(TouchControl::Dash));
    vi.setVirtualButton("Use", isPressed(TouchControl::Use));
    if (!keys) return;
    keys->setKey(KeyCode::Escape, isPressed(TouchControl::Pause));
    // When the pointer finger lifts, the release is sent once, at the position Input already
    // holds.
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
