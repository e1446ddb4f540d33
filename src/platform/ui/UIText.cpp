#include "platform/ui/UIText.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiFieldCodecs.h"

namespace deeplight {

void UIText::describe(TypeBuilder<UIText>& t) {
    t.field("text", &UIText::text)
        .field("fontSize", &UIText::fontSize)
        .field("color", &UIText::color)
        .field("alignment", &UIText::alignment)
        .field("face", &UIText::face)
        .field("wrap", &UIText::wrap)
        .field("visibleCharacters", &UIText::visibleCharacters)
        .operation("SetText", &UIText::setText);
}

}  // namespace deeplight
