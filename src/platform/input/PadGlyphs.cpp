/*
 * Looks up a button's label in one of four constant tables, chosen by pad family and indexed by
 * the button's enumeration value. The tables must therefore keep the same order as GamepadButton.
 */
#include "platform/input/PadGlyphs.h"

#include <array>

namespace deeplight {

namespace {
using Glyphs = std::array<std::string_view, kGamepadButtonCount>;
// In GamepadButton's order: A B X Y Back Guide Start LeftStick RightStick
// LeftShoulder RightShoulder DPadUp DPadDown DPadLeft DPadRight.
constexpr Glyphs kGeneric{"A", "B", "X", "Y", "Back", "Guide", "Start", "L stick", "R stick", "LB", "RB",
                          "D-pad ↑", "D-pad ↓", "D-pad ←", "D-pad →"};
constexpr Glyphs kXbox{"A", "B", "X", "Y", "View", "Xbox", "Menu", "LS", "RS", "LB", "RB",
                       "D-pad ↑", "D-pad ↓", "D-pad ←", "D-pad →"};
constexpr Glyphs kPlayStation{"×", "○", "□", "△", "Share", "PS", "Options", "L3", "R3", "L1", "R1",
                              "D-pad ↑", "D-pad ↓", "D-pad ←", "D-pad →"};
// The face letters are swapped in pairs because the index means position: entry 0, the bottom
// button, reads "B" and entry 1 reads "A".
constexpr Glyphs kNintendo{"B", "A", "Y", "X", "−", "Home", "+", "LS", "RS", "L", "R",
                           "D-pad ↑", "D-pad ↓", "D-pad ←", "D-pad →"};
}  // namespace

std::string_view padGlyph(GamepadButton button, PadFamily family) {
    // The value indexes the tables directly, so button must be a real button, not a count or a
    // sentinel.
    const auto i = static_cast<std::size_t>(button);
    switch (family) {
        case PadFamily::Xbox: return kXbox[i];
        case PadFamily::PlayStation: return kPlayStation[i];
        case PadFamily::Nintendo: return kNintendo[i];
        // Leaves the switch for the generic table, which also serves a family value outside the
        // enumeration.
        case PadFamily::Generic: break;
    }
    return kGeneric[i];
}

}  // namespace deeplight
