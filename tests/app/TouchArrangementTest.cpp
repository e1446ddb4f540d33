// The player's arrangement of the touch controls: size about the nearest
// bottom corner, raised, left-handed swap, pause left in its corner, every
// control still on the picture at the extremes, and the controls pressed
// where they are drawn.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "app/TouchControls.h"
#include "platform/OptionSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace deeplight {
namespace {

// Checks how a TouchArrangement becomes button positions, and that touches follow those positions.
// The first two tests call arrangeTouchButtons directly and work on the circles it returns, in a
// 1920 by 1080 picture. The last starts from stored options, turns them into an arrangement, gives
// that to TouchControls and presses where the new layout puts a control. All but the extremes test
// look a control up by its kind through centreIn, which gives the zero point when the control
// isn't in the list.
Vec2 centreIn(const TouchButtons& buttons, TouchControl c) {
    for (const auto& b : buttons)
        if (b.control == c) return b.center;
    return {};
}

TEST(TouchArrangementTest, LeftHandedSwapsTheGroupsAndLeavesPause) {
    const TouchButtons swapped = arrangeTouchButtons({1.0f, 1.0f, 0.0f, 0.0f, true});
    const TouchButtons& plain = defaultTouchButtons();
    EXPECT_GT(centreIn(swapped, TouchControl::Left).x, 960.0f);
    EXPECT_LT(centreIn(swapped, TouchControl::Jump).x, 960.0f);
    // The swap mirrors x about the middle of the picture: a control at x 1700 would land at 1920 -
    // 1700 = 220.
    EXPECT_FLOAT_EQ(centreIn(swapped, TouchControl::Jump).x, 1920.0f - centreIn(plain, TouchControl::Jump).x);
    EXPECT_EQ(centreIn(swapped, TouchControl::Pause), centreIn(plain, TouchControl::Pause));
}

// Runs 3 sizes x 2 raises x 2 insets x 2 hands = 24 arrangements. The trace names the one that
// failed, since the checks inside are the same for each.
TEST(TouchArrangementTest, EveryArrangementAtTheExtremesKeepsEachControlOnThePictureAndApart) {
    for (float size : {0.5f, 1.0f, 1.5f}) {
        for (float raise : {0.0f, 300.0f}) {
            for (float inset : {0.0f, 200.0f}) {
                for (bool left : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << size << " " << raise << " " << inset << " " << left);
                    const TouchButtons buttons = arrangeTouchButtons({size, 1.0f, raise, inset, left});
                    for (const TouchButton& b : buttons) {
                        EXPECT_GE(b.center.x - b.radiusPx, 0.0f);
                        EXPECT_LE(b.center.x + b.radiusPx, 1920.0f);
                        EXPECT_GE(b.center.y - b.radiusPx, 0.0f);
                        EXPECT_LE(b.center.y + b.radiusPx, 1080.0f);
                        for (const TouchButton& other : buttons) {
                            // Both loops walk the same list by reference, so comparing addresses
                            // is enough to skip a button's check against itself.
                            if (&other == &b) continue;
                            // Two circles are apart when their centres are at least the sum of the
                            // radii away from each other; just touching is allowed.
                            EXPECT_GE(glm::distance(b.center, other.center), b.radiusPx + other.radiusPx)
                                << static_cast<int>(b.control) << " overlaps " << static_cast<int>(other.control);
                        }
                    }
                }
            }
        }
    }
}

TEST(TouchArrangementTest, StoredOptionsArrangeTheControlsAndTouchesHitThemWhereTheyAre) {
    PreferenceStore prefs;
    // Size and opacity are stored as percentages (150 becomes 1.5, 40 becomes 0.4), while raise
    // and inset are taken as pixels unchanged.
    prefs.setInt("opt.touchSize", 150);
    prefs.setInt("opt.touchRaise", 200);
    prefs.setInt("opt.touchLeftHanded", 1);
    prefs.setInt("opt.touchOpacity", 40);
    prefs.setInt("opt.touchInset", 100);
    const TouchArrangement a = storedTouchArrangement(prefs);
    EXPECT_FLOAT_EQ(a.insetPx, 100.0f);
    EXPECT_FLOAT_EQ(a.size, 1.5f);
    EXPECT_FLOAT_EQ(a.raisePx, 200.0f);
    EXPECT_TRUE(a.leftHanded);

    Input input;
    VirtualInput virtualInput{input};
    TouchControls touch;
    touch.arrange(a);
    EXPECT_FLOAT_EQ(touch.opacity(), 0.4f);
    const Vec2 jump = centreIn(touch.currentLayout(), TouchControl::Jump);
    const std::vector<TouchPoint> fingers{{1, jump}};
    touch.update(fingers, virtualInput, &input);
    EXPECT_TRUE(touch.isPressed(TouchControl::Jump));
    // The same finger id moves to Jump's default centre, which is in the other half of the picture
    // now that the groups are swapped.
    const std::vector<TouchPoint> old{{1, centreIn(defaultTouchButtons(), TouchControl::Jump)}};
    touch.update(old, virtualInput, &input);
    EXPECT_FALSE(touch.isPressed(TouchControl::Jump)) << "the old place presses nothing any more";
}

}  // namespace
}  // namespace deeplight
