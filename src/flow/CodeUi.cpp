/*
 * Builds menu objects under a given parent and returns references to them, which the caller can
 * adjust further. A button is put together from a rectangle, an image, a button component and a
 * text child, and may then take over the look of an existing one. That copying goes through the
 * components' declared fields. The text lookup stands apart and creates nothing.
 */
#include "flow/CodeUi.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "dialogue/Translations.h"
#include "platform/ComponentType.h"
#include "platform/Engine.h"
#include "platform/FieldCodec.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace deeplight {

namespace {
constexpr int kEnglish = 1;
}  // namespace

SceneObject& addFillObject(SceneObject& parent, std::string name) {
    SceneObject& o = parent.scene().createObject(std::move(name), &parent);
    o.addComponent<UIRect>().stretch();
    return o;
}

UIText& addText(SceneObject& parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size, TextAlignment alignment,
                float fontPx) {
    SceneObject& o = parent.scene().createObject(std::move(name), &parent);
    o.addComponent<UIRect>().place(anchor, at, size);
    auto& text = o.addComponent<UIText>();
    text.fontSize = fontPx;
    text.alignment = alignment;
    text.color = codeui::kTextColor;
    return text;
}

UIButton& addButton(SceneObject& parent, std::string name, Vec2 at, Vec2 size, SceneObject& target,
                    std::string operation, OpArg argument, UIText** label, const SceneObject* look) {
    SceneObject& o = parent.scene().createObject(std::move(name), &parent);
    o.addComponent<UIRect>().place({0.5f, 0.5f}, at, size);
    auto& image = o.addComponent<UIImage>();
    image.sprite = SpriteId{codeui::kButtonSprite};
    image.color = codeui::kButtonColor;
    auto& button = o.addComponent<UIButton>();
    button.target = &target;
    button.operation = std::move(operation);
    button.argument = std::move(argument);
    // The label is a child of the button, centred and of the same size, so it moves with it.
    UIText& text = addText(o, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, size, TextAlignment::MiddleCenter);
    if (label) *label = &text;
    // Done last so that the copied look replaces the default sprite and colour set above; the
    // label is not touched.
    if (look) copyButtonLook(*look, o);
    return button;
}

namespace {
// Walks the field list of the source's type and copies what `keep` doesn't name. If either object
// lacks a T, or the source has no type, nothing changes.
template <class T>
void copyFields(const SceneObject& from, SceneObject& to, std::initializer_list<std::string_view> keep) {
    const T* source = from.getComponent<T>();
    T* target = to.getComponent<T>();
    const ComponentType* type = source ? source->type() : nullptr;
    if (!type || !target) return;
    const RefRemap none;
    for (const FieldInfo& field : type->fields) {
        if (std::find(keep.begin(), keep.end(), field.name) != keep.end()) continue;
        field.copy(*source, *target, none);
    }
}
}  // namespace

void copyButtonLook(const SceneObject& look, SceneObject& button) {
    copyFields<UIImage>(look, button, {});
    // These are matched by declared field name, so a field renamed in UIButton must be renamed
    // here too, or the copy would overwrite what the button does.
    copyFields<UIButton>(look, button, {"target", "component", "operation", "argument", "selectionOrder", "interactable"});
}

void copyButtonLookUnder(const SceneObject& look, SceneObject& root) {
    if (root.getComponent<UIButton>()) copyButtonLook(look, root);
    // Objects without a button are passed over, but their children are still visited.
    for (SceneObject* child : root.children()) copyButtonLookUnder(look, *child);
}

std::string localText(const Engine& engine, int language, std::string_view id) {
    const std::string& content = engine.config().contentDir;
    // Without a content directory there are no texts to load, so the id itself is shown.
    if (content.empty()) return std::string(id);
    const Translations& texts = Translations::forContent(content);
    std::string_view text = texts.text(language, id);
    // An empty result counts as missing: first English is tried, then the id, so a gap shows up as
    // something like "prompt/press" instead of a blank.
    if (text.empty()) text = texts.text(kEnglish, id);
    return text.empty() ? std::string(id) : std::string(text);
}

}  // namespace deeplight
