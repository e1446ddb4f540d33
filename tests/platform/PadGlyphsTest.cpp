// Pad buttons shown as the connected pad prints them: the family of the
// first connected pad decides (none connected, or unplugged: the generic
// names), and the controls screen's text follows it.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/PadGlyphs.h"

namespace deeplight {
namespace {

TEST(PadGlyphsTest, EachFamilyShowsItsOwnMarksForTheSamePositions) {
    struct Case {
        GamepadButton button;
        PadFamily family;
        std::string_view shown;
    };
    const Case cases[] = {
        {GamepadButton::A, PadFamily::Xbox, "A"},         {GamepadButton::A, PadFamily::PlayStation, "×"},
        {GamepadButton::A, PadFamily::Nintendo, "B"},     // the bottom button of a Nintendo pad
        {GamepadButton::B, PadFamily::Nintendo, "A"},     {GamepadButton::Y, PadFamily::PlayStation, "△"},
        {GamepadButton::LeftShoulder, PadFamily::PlayStation, "L1"}, {GamepadButton::Start, PadFamily::Xbox, "Menu"},
        {GamepadButton::DPadLeft, PadFamily::Nintendo, "D-pad ←"},
    };
    for (const Case& c : cases) EXPECT_EQ(padGlyph(c.button, c.family), c.shown) << static_cast<int>(c.button);
}

TEST(PadGlyphsTest, TheFirstConnectedPadGivesTheFamily) {
    Input input;
    EXPECT_EQ(input.padFamily(), PadFamily::Generic);
    input.controllerConnected(1, "DualSense");
    input.setControllerFamily(1, PadFamily::PlayStation);
    input.beginFrame(1.0f / 60.0f);
    EXPECT_EQ(input.padFamily(), PadFamily::PlayStation);
    input.controllerConnected(0, "Pro Controller");
    input.setControllerFamily(0, PadFamily::Nintendo);
    input.beginFrame(1.0f / 60.0f);
    EXPECT_EQ(input.padFamily(), PadFamily::Nintendo);
    input.controllerDisconnected(0);
    input.controllerDisconnected(1);
    input.beginFrame(1.0f / 60.0f);
    EXPECT_EQ(input.padFamily(), PadFamily::Generic) << "unplugged pads give no marks";
}

}  // namespace
}  // namespace deeplight
