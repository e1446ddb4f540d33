#pragma once
// The game-pad vocabulary: buttons and axes in the common controller layout
// (A at the bottom of the face buttons), as the front end's controller
// mappings deliver them, and the state of one pad.
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace deeplight {

/// At most this many game pads are followed at once (slots 0..3).
inline constexpr int kMaxGamepads = 4;

enum class GamepadButton : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
};
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::DPadRight) + 1;

/// Stick axes run from -1 to 1 with x positive to the right and y positive
/// up (the front end flips the devices' y); triggers run from 0 to 1.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::RightTrigger) + 1;

/// "A", "DPadLeft", ...
std::string_view gamepadButtonName(GamepadButton button);
std::optional<GamepadButton> parseGamepadButton(std::string_view name);
/// "LeftX", "RightTrigger", ...
std::string_view gamepadAxisName(GamepadAxis axis);
std::optional<GamepadAxis> parseGamepadAxis(std::string_view name);
/// The joystick-button key a pad button also presses (A is JoystickButton0,
/// B 1, X 2, Y 3, shoulders 4 and 5, Back 6, Start 7, stick clicks 8 and 9,
/// Guide 10); None for the d-pad, which has no joystick-button number.
KeyCode joystickKeyOf(GamepadButton button);

/// One slot's pad as fed by the back end.
struct GamepadState {
    bool connected = false;                       ///< a pad sits in this slot
    std::string name;                             ///< its name, "" when the slot is empty
    std::bitset<kGamepadButtonCount> held;        ///< buttons down now
    std::bitset<kGamepadButtonCount> down;        ///< went down since the last frame
    std::bitset<kGamepadButtonCount> up;          ///< went up since the last frame
    std::array<float, kGamepadAxisCount> axes{};  ///< axis values, see GamepadAxis
    bool operator==(const GamepadState&) const = default;
};

}  // namespace deeplight
