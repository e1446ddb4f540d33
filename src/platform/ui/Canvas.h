#pragma once
// The root of a screen-space UI tree. Its layout space is the reference
// resolution (1920x1080) scaled to the screen; it handles the pointer and
// keyboard/pad navigation for the buttons below it: one button is selected
// whenever one can be, the arrow keys and the pad move the selection by the
// layout, Return and pad A click it, Escape and pad B click the open panel's
// cancel button (docs/ui.md).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ComponentDecl.h"
#include "platform/ui/CanvasScaling.h"
#include "platform/ui/Rect2D.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UiNavigation.h"

namespace deeplight {

class Input;

class Canvas : public Component {
public:
    /// Buttons a canvas expects to navigate among before its lists grow.
    static constexpr std::size_t kButtonsReserved = 32;

    Canvas();

    Vec2 referenceResolution = kReferenceResolution;  ///< layout size in reference pixels
    float matchHeight = kDefaultMatchHeight;          ///< 1 keeps the reference height on screen, 0 the width
    int sortOrder = 0;                                ///< drawing order among canvases and full-screen overlays, lowest first
    ObjectRef firstSelected;                          ///< the button selected when the canvas starts and no panel names one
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
    /// Selects the panel's first button in the coming frame (a panel calls it when it opens).
    void focusPanel(UIPanel& panel);
    /// While held (a screen waiting for a key to bind), the canvas leaves the
    /// pointer, the arrows, Return and Escape alone.
    void holdNavigation(bool held) { navigationHeld_ = held; }
    bool navigationHeld() const { return navigationHeld_; }
    /// Keys drive it: it names a first button or holds an open panel. Other
    /// canvases take the pointer only and select nothing.
    bool usesKeys() const;
    /// The open modal panel that keeps the selection, or nullptr.
    UIPanel* modalPanel() const;
    /// The root canvas `o` belongs to, or nullptr.
    static Canvas* rootOf(SceneObject& o);

    void start() override;
    void frame() override;
    void onDisable() override;

    static void describe(TypeBuilder<Canvas>& t);

private:
    void handlePointer(const Input& input);
    void handleNavigation(const Input& input);
    bool handleCancel(const Input& input);
    /// Keeps a clickable button selected; true when it had to choose one.
    bool repairSelection();
    /// The button a canvas falls back on when its selection is gone.
    UIButton* openingButton();
    /// The button a panel opens on: its preferred one, else its first.
    UIButton* openingButtonOf(const UIPanel& panel);
    void moveSelection(NavDirection direction);
    void collectClickable();
    bool inScope(const SceneObject& o) const;
    /// The button under the pointer: looked for again only when the pointer
    /// moved, was pressed or released, or the screen or the scene changed.
    UIButton* pointerHit(const Input& input);
    /// isRoot(), worked out again only when the scene's shape changed.
    bool isRootNow();
    /// usesKeys(), walked again only when the scene's shape changed (panels
    /// opening and closing change it).
    bool usesKeysNow();
    /// The panels and buttons under this canvas in layout order, walked
    /// again only when the scene's shape changed; their fields (modal,
    /// interactable, selection order) are read at each use.
    void refreshParts() const;
    /// The first clickable button in scope by selection order, or nullptr.
    UIButton* firstClickable() const;

    Ref<UIButton> selected_;
    Ref<UIButton> pressed_;
    Ref<UIButton> hovered_;
    Ref<UIPanel> pendingFocus_;
    bool navigationHeld_ = false;
    std::vector<UIButton*> scratch_;
    std::vector<NavItem> scratchBoxes_;
    std::vector<std::pair<UIButton*, Rect2D>> scratchFound_;
    bool hitKnown_ = false;  // hovered_ is the hit-test's answer for the values below
    Vec2 hitPointer_{0.0f};
    Vec2 hitScreen_{0.0f};
    std::uint64_t hitShape_ = 0;
    bool rootKnown_ = false;
    bool root_ = true;
    std::uint64_t rootShape_ = 0;
    bool keysKnown_ = false;
    bool keys_ = false;
    std::uint64_t keysShape_ = 0;
    mutable bool partsKnown_ = false;
    mutable std::uint64_t partsShape_ = 0;
    mutable std::vector<UIPanel*> panels_;
    mutable std::vector<UIButton*> buttons_;
};

}  // namespace deeplight
