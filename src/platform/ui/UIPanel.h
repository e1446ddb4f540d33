#pragma once
// A panel of a canvas: a group of buttons shown together (a page of a menu,
// a confirmation, a pause menu). When it opens, its canvas selects its first
// button, so the submit key always has something to click; Escape and the
// pad's B click its cancel button; a modal panel keeps navigation and clicks
// to its own buttons while it is open.
#include <vector>

#include "platform/ComponentDecl.h"

namespace deeplight {

class UIButton;

class UIPanel : public Component {
public:
    /// Buttons to select when the panel opens, in order of preference: the
    /// first one that can be clicked wins ("Continue", else "New game").
    /// None clickable: the panel's first button in layout order.
    std::vector<ObjectRef> firstSelected;
    ObjectRef cancel;    ///< the button Escape and the pad's B click; none: they do nothing here
    bool modal = false;  ///< while open, only its own buttons can be selected or clicked

    /// The first clickable button of `firstSelected`, or nullptr.
    UIButton* preferredButton() const;

    /// Asks its canvas to select its first button in the coming frame.
    void onEnable() override;

    static void describe(TypeBuilder<UIPanel>& t);
};

}  // namespace deeplight
