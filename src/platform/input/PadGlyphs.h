#pragma once
// How a pad button is shown to the player: with the marks printed on the
// connected pad's family (the front end asks SDL for the controller's type).
// Buttons are named by position (A the bottom face button), so a Nintendo
// pad's bottom button shows "B" and a PlayStation pad's shows its cross.
#include <cstdint>
#include <string_view>

#include "platform/input/Gamepad.h"

namespace deeplight {

enum class PadFamily : std::uint8_t { Generic, Xbox, PlayStation, Nintendo };

/// The button's mark on a pad of that family ("A", "×", "L1", "D-pad ←").
std::string_view padGlyph(GamepadButton button, PadFamily family);

}  // namespace deeplight
