/*
 * Computes where the touch controls sit, starting from a fixed design table for a 1920x1080
 * picture. storedTouchArrangement turns the saved options into an arrangement, and
 * arrangeTouchButtons applies it to a copy of the table, so the defaults stay unchanged and
 * repeated calls don't accumulate.
 */
#include "platform/input/TouchLayout.h"

#include "platform/OptionSettings.h"

namespace deeplight {

namespace {
constexpr float kPictureW = 1920.0f;
constexpr float kPictureH = 1080.0f;
constexpr float kButtonRadiusPx = 90.0f;
constexpr float kPauseRadiusPx = 60.0f;
constexpr float kPercent = 100.0f;
}  // namespace

const TouchButtons& defaultTouchButtons() {
    static const TouchButtons table{{
        {TouchControl::Left, {170.0f, 920.0f}, kButtonRadiusPx, "touch_left"},
        {TouchControl::Right, {400.0f, 920.0f}, kButtonRadiusPx, "touch_right"},
        {TouchControl::Jump, {1750.0f, 920.0f}, kButtonRadiusPx, "touch_jump"},
        {TouchControl::Dash, {1520.0f, 920.0f}, kButtonRadiusPx, "touch_dash"},
        {TouchControl::Use, {1750.0f, 690.0f}, kButtonRadiusPx, "touch_use"},
        {TouchControl::Pause, {1830.0f, 90.0f}, kPauseRadiusPx, "touch_pause"},
    }};
    return table;
}

TouchButtons arrangeTouchButtons(const TouchArrangement& arrangement) {
    TouchButtons buttons = defaultTouchButtons();
    for (TouchButton& b : buttons) {
        // Pause stays where the pause button of every screen is: top right, its own size.
        if (b.control == TouchControl::Pause) continue;
        // Growing about the nearest bottom corner keeps thumbs' reach and the gaps in proportion.
        const Vec2 corner{b.center.x < kPictureW * 0.5f ? 0.0f : kPictureW, kPictureH};
        // Scales the distance from the corner, not the position itself. Jump at (1750, 920) with
        // size 1.5 is (-170, -160) from the corner (1920, 1080), which becomes (-255, -240) and
        // puts it at (1665, 840).
        b.center = corner + (b.center - corner) * arrangement.size;
        b.radiusPx *= arrangement.size;
        // Raise and inset come after the scaling, so they stay plain picture pixels at every size.
        b.center.y -= arrangement.raisePx;
        b.center.x += corner.x == 0.0f ? arrangement.insetPx : -arrangement.insetPx;
        // Mirroring comes last so that the inset still points inward: Left at 170 with inset 20 is
        // at 190, then at 1730.
        if (arrangement.leftHanded) b.center.x = kPictureW - b.center.x;
    }
    return buttons;
}

TouchArrangement storedTouchArrangement(const PreferenceStore& prefs) {
    TouchArrangement a;
    // Size and opacity are stored as percentages, so 150 becomes 1.5; raise and inset are already
    // in pixels.
    a.size = static_cast<float>(optionValue(prefs, options::kTouchSize)) / kPercent;
    a.opacity = static_cast<float>(optionValue(prefs, options::kTouchOpacity)) / kPercent;
    a.raisePx = static_cast<float>(optionValue(prefs, options::kTouchRaise));
    a.insetPx = static_cast<float>(optionValue(prefs, options::kTouchInset));
    a.leftHanded = optionOn(prefs, options::kTouchLeftHanded);
    return a;
}

}  // namespace deeplight
