/*
 * Translates pad buttons and axes to and from their names, and buttons to joystick-button keys.
 * The tables are indexed by enum value, so their order must follow the enums in the header.
 */
#include "platform/input/Gamepad.h"

#include <array>

namespace deeplight {

namespace {
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
};
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};
// Joystick-button numbers of the common layout; -1 for the d-pad.
constexpr std::array<int, kGamepadButtonCount> kJoystickNumbers = {0, 1, 2, 3, 6, 10, 7, 8, 9, 4, 5, -1, -1, -1, -1};
}  // namespace

// The index check keeps a value cast from outside the enum from reading past the table; it gets
// "?", which parseGamepadButton does not accept.
std::string_view gamepadButtonName(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < kButtonNames.size() ? kButtonNames[i] : std::string_view("?");
}

std::optional<GamepadButton> parseGamepadButton(std::string_view name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

std::string_view gamepadAxisName(GamepadAxis axis) {
    const auto i = static_cast<std::size_t>(axis);
    return i < kAxisNames.size() ? kAxisNames[i] : std::string_view("?");
}

std::optional<GamepadAxis> parseGamepadAxis(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
        if (kAxisNames[i] == name) return static_cast<GamepadAxis>(i);
    }
    return std::nullopt;
}

// The numbers differ from the enum positions: Back has enum value 4 but joystick button 6, and
// Guide goes from 5 to 10.
KeyCode joystickKeyOf(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < kJoystickNumbers.size() ? joystickButtonKey(kJoystickNumbers[i]) : KeyCode::None;
}

}  // namespace deeplight
