#pragma once
// One named action of the input map ("Horizontal", "Jump"): the keys and pad
// controls that drive it and how its smoothed value moves.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

/// An axis has negative controls as well; a button has only positive ones.
/// Either can be read as an axis (-1..1) and as a button (held while not 0).
struct InputAction {
    std::string name;                                  ///< the name the game reads
    std::vector<KeyCode> keys;                         ///< keys that push it to +1 (alternatives)
    std::vector<KeyCode> negativeKeys;                 ///< keys that push it to -1
    std::vector<GamepadButton> padButtons;             ///< pad buttons that push it to +1
    std::vector<GamepadButton> negativePadButtons;     ///< pad buttons that push it to -1
    std::optional<GamepadAxis> stick;                  ///< an analog pad axis feeding it, if any
    bool invertStick = false;                          ///< flips the stick's sign
    float sensitivity = 3.0f;                          ///< units/s the value moves toward a pressed target
    float gravity = 3.0f;                              ///< units/s the value falls back to 0 when let go
    float deadZone = 0.19f;                            ///< stick values below this read as 0
    bool snap = true;                                  ///< a reversal jumps through 0 instead of easing across it
    bool operator==(const InputAction&) const = default;
};

}  // namespace deeplight
