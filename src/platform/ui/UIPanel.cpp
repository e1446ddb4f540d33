/*
 * Picks the button a panel prefers to have selected, and hands the panel to its root canvas
 * whenever it is enabled.
 */
#include "platform/ui/UIPanel.h"
#include "platform/ComponentRegistry.h"

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"

namespace deeplight {

UIButton* UIPanel::preferredButton() const {
    // List order is preference: entries without an object, a button or a clickable state are
    // skipped.
    for (const ObjectRef& ref : firstSelected) {
        SceneObject* o = ref.get();
        UIButton* b = o ? o->getComponent<UIButton>() : nullptr;
        if (b && b->isClickable()) return b;
    }
    return nullptr;
}

void UIPanel::onEnable() {
    if (Canvas* canvas = Canvas::rootOf(object())) canvas->focusPanel(*this);
}

void UIPanel::describe(TypeBuilder<UIPanel>& t) {
    t.field("firstSelected", &UIPanel::firstSelected).field("cancel", &UIPanel::cancel).field("modal", &UIPanel::modal);
}

}  // namespace deeplight
