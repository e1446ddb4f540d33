#pragma once
// The on-screen controls of touch devices: left, right, jump, dash, use and
// pause, laid out on the 1920x1080 picture. They appear once a touch is seen
// and drive the virtual input's "Horizontal", "Jump", "Dashh" and "Use";
// pause holds the Escape key, which opens the pause menu. A finger that
// touches no control is the pointer (UI buttons, dragging). Keyboard or pad
// use hides them again, so a stray touch on a laptop does not take the keys
// away. A pure function of the fingers down, so replays reproduce it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Math.h"
#include "platform/input/TouchLayout.h"

namespace deeplight {

class Input;
class VirtualInput;

/// A finger on the screen, in picture pixels (origin top left, y down).
struct TouchPoint {
    std::int64_t id = 0;    ///< stays the same while the finger is down
    Vec2 position{0, 0};    ///< picture pixels
    bool operator==(const TouchPoint&) const = default;
};

class TouchControls {
public:
    using Layout = TouchButton;
    /// A touch this much beyond a control's radius still presses it (thumbs are wide).
    static constexpr float kTouchSlack = 1.25f;

    /// The controls as designed.
    static const std::array<Layout, kTouchControlCount>& layout();
    /// The controls where the player arranged them (the touch options); drawn and hit-tested there.
    const TouchButtons& currentLayout() const { return current_; }
    /// Opacity factor of the player's arrangement, 0.2-1.
    float opacity() const { return arrangement_.opacity; }
    /// Takes the player's arrangement (cheap when it is unchanged).
    void arrange(const TouchArrangement& arrangement);

    /// Takes this frame's fingers. Feeds the virtual input; with `keys` set
    /// (live play, not a replay) also the Escape key and the pointer.
    void update(std::span<const TouchPoint> touches, VirtualInput& virtualInput, Input* keys);
    /// Keyboard or pad in use: hide the controls until the next touch.
    void hide(VirtualInput& virtualInput);
    bool visible() const { return visible_; }
    bool isPressed(TouchControl c) const { return pressed_[static_cast<int>(c)]; }
    /// The finger that touches no control, if any: the pointer.
    std::optional<Vec2> pointerTouch() const { return pointer_; }

private:
    TouchArrangement arrangement_;
    TouchButtons current_ = defaultTouchButtons();
    std::array<bool, kTouchControlCount> pressed_{};
    std::optional<Vec2> pointer_;
    bool visible_ = false;
    bool pointerWasDown_ = false;
};

}  // namespace deeplight
