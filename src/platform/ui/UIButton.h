#pragma once
// A button of the UI. Clicking it (pointer press and release on it, or the
// submit key while it is selected) calls a named operation on a target
// object through the component registry, with an optional argument.
#include <array>
#include <string>

#include "platform/Assets.h"
#include "platform/ComponentDecl.h"
#include "platform/OpArg.h"

namespace deeplight {

class UIButton : public Component {
public:
    /// The operation that activates or deactivates the target itself (argument true or false).
    static constexpr const char* kSetActiveOperation = "SetActive";

    ObjectRef target;            ///< the object whose operation runs; none means this button's own object
    std::string component;       ///< a registered class name to call only that component; "" asks every component of the target
    std::string operation;       ///< the operation's name ("nowaGra", "SetActive", ...)
    OpArg argument;              ///< passed to the operation
    bool interactable = true;    ///< false: drawn dimmed and ignores clicks and selection
    int selectionOrder = 0;      ///< place in keyboard and pad navigation, lowest first
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};     ///< tint at rest
    Color selectedColor{0.85f, 0.85f, 0.85f, 1.0f}; ///< tint while selected or under the pointer
    Color pressedColor{0.65f, 0.65f, 0.65f, 1.0f};  ///< tint while held down
    Color disabledColor{0.5f, 0.5f, 0.5f, 0.5f};    ///< tint while not interactable
    Color selectedOutline{1.0f, 0.8f, 0.3f, 1.0f};   ///< frame drawn around the selected button
    Color hoverOutline{1.0f, 1.0f, 1.0f, 0.55f};     ///< frame drawn around the button under the pointer
    float outlineWidth = 6.0f;                       ///< width of that frame, reference pixels
    /// Drawn states: the picture shown instead of the image's own while
    /// selected or under the pointer; the picture shows the state, so that
    /// state is neither tinted nor framed. None: tint and frame only.
    SpriteId selectedSprite;
    /// The picture while held down (likewise untinted); none: as selected.
    SpriteId pressedSprite;

    /// Calls the operation now; false (with a log line when it is missing)
    /// when the button is not interactable, not active, or nothing ran.
    bool click();
    /// Interactable, enabled and active.
    bool isClickable() const { return interactable && isActiveAndEnabled(); }

    bool isSelected() const { return selected_; }
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    /// The tint for the button's state (the front end multiplies its image by it).
    Color tint() const;
    /// The frame for the button's state: the selected one's, else the
    /// hovered one's, else transparent.
    Color outline() const;
    /// The picture for the button's state, or nullptr for the image's own.
    const SpriteId* stateSprite() const;

    static void describe(TypeBuilder<UIButton>& t);

private:
    friend class Canvas;
    bool callOnComponent(SceneObject& on);
    void clickOperation() { click(); }
    bool selected_ = false;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace deeplight
