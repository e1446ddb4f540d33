#pragma once
// The root of a screen-space UI tree. Its layout space is the reference
// resolution (1920x1080) scaled to the screen; it handles the pointer and
// keyboard/pad navigation for the buttons below it.
#include <cstdint>
#include <vector>

#include "platform/ComponentDecl.h"
#include "platform/ui/CanvasScaling.h"
#include "platform/ui/Rect2D.h"
#include "platform/ui/UIButton.h"

namespace deeplight {

class Input;

class Canvas : public Component {
public:
    /// Buttons a canvas expects to navigate among before its list grows.
    static constexpr std::size_t kButtonsReserved = 32;

    Canvas();

    Vec2 referenceResolution = kReferenceResolution;  ///< layout size in reference pixels
    float matchHeight = kDefaultMatchHeight;          ///< 1 keeps the reference height on screen, 0 the width
    int sortOrder = 0;                                ///< drawing order among canvases and full-screen overlays, lowest first
    ObjectRef firstSelected;                          ///< the button selected when the canvas starts, for pad navigation
    bool handlesInput = true;                         ///< clicks and navigation reach its buttons

    /// The canvas's size in its own units on a screen of this many pixels.
    Vec2 size(Vec2 screenSize) const { return canvasSize(screenSize, referenceResolution, matchHeight); }
    /// Screen pixels per canvas unit.
    float scale(Vec2 screenSize) const { return canvasScale(screenSize, referenceResolution, matchHeight); }
    Vec2 toCanvas(Vec2 screenPx, Vec2 screenSize) const {
        return screenToCanvas(screenPx, screenSize, referenceResolution, matchHeight);
    }
    /// Not inside another canvas (a nested one is laid out as part of its parent).
    bool isRoot() const;

    /// The topmost clickable button whose box holds the point (canvas units), or nullptr.
    UIButton* buttonAt(Vec2 canvasPoint, Vec2 canvasSize) const;
    UIButton* selected() const { return selected_.get(); }
    /// Selects a button (nullptr clears the selection).
    void select(UIButton* button);

    void start() override;
    void frame() override;
    void onDisable() override;

    static void describe(TypeBuilder<Canvas>& t);

private:
    /// The button under the pointer: looked for again only when the pointer
    /// moved, was pressed or released, or the screen or the scene changed.
    UIButton* pointerHit(const Input& input);
    /// isRoot(), worked out again only when the scene's shape changed.
    bool isRootNow();
    void handlePointer(const Input& input);
    void handleNavigation(const Input& input);
    void moveSelection(int step);
    void collectClickable(std::vector<UIButton*>& out) const;

    Ref<UIButton> selected_;
    Ref<UIButton> pressed_;
    Ref<UIButton> hovered_;
    std::vector<UIButton*> scratch_;
    bool hitKnown_ = false;  // hovered_ is the hit-test's answer for the values below
    Vec2 hitPointer_{0.0f};
    Vec2 hitScreen_{0.0f};
    std::uint64_t hitShape_ = 0;
    bool rootKnown_ = false;
    bool root_ = true;
    std::uint64_t rootShape_ = 0;
};

}  // namespace deeplight
