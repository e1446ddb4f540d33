#include "flow/CodeUi.h"

#include <utility>

#include "dialogue/Translations.h"
#include "platform/Engine.h"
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
                    std::string operation, OpArg argument, UIText** label) {
    SceneObject& o = parent.scene().createObject(std::move(name), &parent);
    o.addComponent<UIRect>().place({0.5f, 0.5f}, at, size);
    auto& image = o.addComponent<UIImage>();
    image.sprite = SpriteId{codeui::kButtonSprite};
    image.color = codeui::kButtonColor;
    auto& button = o.addComponent<UIButton>();
    button.target = &target;
    button.operation = std::move(operation);
    button.argument = std::move(argument);
    UIText& text = addText(o, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, size, TextAlignment::MiddleCenter);
    if (label) *label = &text;
    return button;
}

std::string localText(const Engine& engine, int language, std::string_view id) {
    const std::string& content = engine.config().contentDir;
    if (content.empty()) return std::string(id);
    const Translations& texts = Translations::forContent(content);
    std::string_view text = texts.text(language, id);
    if (text.empty()) text = texts.text(kEnglish, id);
    return text.empty() ? std::string(id) : std::string(text);
}

}  // namespace deeplight
