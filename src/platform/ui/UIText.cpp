/*
 * Changes a text through setText, which also raises one counter shared by the whole process;
 * writing the public field directly is not counted.
 */
#include "platform/ui/UIText.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiFieldCodecs.h"

namespace deeplight {
namespace {
std::uint64_t textReplacements = 0;  // only the game's thread changes texts
}  // namespace

void UIText::setText(const std::string& value) {
    // Setting the same text again does not count, so a caller may repeat it every frame.
    if (text == value) return;
    text = value;
    ++textReplacements;
}

std::uint64_t UIText::replacements() { return textReplacements; }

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
