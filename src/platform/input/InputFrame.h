#pragma once
// Everything the back ends fed to the input between two frames: keys and
// mouse buttons, pads, pointer and screen size. A replay stores one per
// frame; applying it before the frame reproduces that frame's input exactly.
#include <bitset>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/input/KeyEvent.h"

namespace deeplight {

using KeyBits = std::bitset<kKeyCodeCount>;

struct InputFrame {
    KeyBits keysHeld;   ///< keyboard keys and mouse buttons down now
    KeyBits keysDown;   ///< went down since the last frame (a quick tap is down and up)
    KeyBits keysUp;     ///< went up since the last frame
    std::array<GamepadState, kMaxGamepads> pads;  ///< pads by slot
    int padSlotsSeen = 0;                          ///< slots that ever held a pad (the length of the names list)
    Vec2 pointer{0.0f, 0.0f};                      ///< pointer in screen pixels, origin top left, y down
    Vec2 screenSize{1920.0f, 1080.0f};             ///< drawable size in pixels
    std::optional<KeyEvent> lastKeyEvent;          ///< the newest keyboard press or release since the last frame
    bool operator==(const InputFrame&) const = default;

    /// Compact JSON: key and button names, only what is set.
    nlohmann::json toJson() const;
    /// Reads toJson()'s form; false with a message naming the entry at fault.
    static bool fromJson(const nlohmann::json& j, InputFrame& out, std::string& error);
};

}  // namespace deeplight
