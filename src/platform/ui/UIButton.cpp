/*
 * Runs a button's configured operation and derives its look from its state flags. A click switches
 * the target's active state directly, asks the whole target object, or goes through the registry
 * to one component type. For the look, stateSprite decides first whether a picture shows the
 * state, and tint follows its answer.
 */
#include "platform/ui/UIButton.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/OpArgCodec.h"

#include <vector>

#include "platform/Engine.h"

namespace deeplight {

bool UIButton::click() {
    if (!isClickable() || operation.empty()) return false;
    // A target that resolves to nothing falls back to the button's own object.
    SceneObject* on = target.get() ? target.get() : &object();
    if (operation == kSetActiveOperation) {
        const bool* flag = std::get_if<bool>(&argument);
        // Without a bool argument this toggles the object's own flag, so repeated clicks alternate
        // between on and off.
        on->setActive(flag ? *flag : !on->activeSelf());
        return true;
    }
    const bool ran = component.empty() ? on->ask(operation, argument) : callOnComponent(*on);
    if (!ran) {
        engine().log().write("button \"" + object().name() + "\": \"" + on->name() + "\" has no active operation \"" +
                             operation + "\"" + (component.empty() ? "" : " on " + component));
    }
    return ran;
}

// Calls the first component whose type is exactly the registered one. An unknown type or
// operation, an object being removed or no such component gives false, which click() logs.
bool UIButton::callOnComponent(SceneObject& on) {
    const ComponentType* type = ComponentRegistry::global().find(component);
    const OperationInfo* op = type ? type->findOperation(operation) : nullptr;
    if (!op || on.isBeingRemoved()) return false;
    std::vector<Component*> components;
    on.getComponents(components);
    for (Component* c : components) {
        if (c->type() == type) {
            op->invoke(*c, argument);
            return true;
        }
    }
    return false;
}

const SpriteId* UIButton::stateSprite() const {
    if (!interactable) return nullptr;
    // Pressed without a picture of its own falls through to the selected picture.
    if (pressed_ && !pressedSprite.empty()) return &pressedSprite;
    if ((pressed_ || selected_ || hovered_) && !selectedSprite.empty()) return &selectedSprite;
    return nullptr;
}

Color UIButton::tint() const {
    if (!interactable) return disabledColor;
    // The picture already shows the state, so no state tint is added. With only pressedSprite set,
    // a selected button at rest still gets selectedColor.
    if (stateSprite()) return normalColor;
    if (pressed_) return pressedColor;
    if (selected_ || hovered_) return selectedColor;
    return normalColor;
}

Color UIButton::outline() const {
    // A selectedSprite turns the frame off in every state; pressedSprite alone does not.
    if (!interactable || !selectedSprite.empty()) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    if (selected_) return selectedOutline;
    if (hovered_) return hoverOutline;
    return Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void UIButton::describe(TypeBuilder<UIButton>& t) {
    t.field("target", &UIButton::target)
        .field("component", &UIButton::component)
        .field("operation", &UIButton::operation)
        .field("argument", &UIButton::argument)
        .field("interactable", &UIButton::interactable)
        .field("selectionOrder", &UIButton::selectionOrder)
        .field("normalColor", &UIButton::normalColor)
        .field("selectedColor", &UIButton::selectedColor)
        .field("pressedColor", &UIButton::pressedColor)
        .field("disabledColor", &UIButton::disabledColor)
        .field("selectedOutline", &UIButton::selectedOutline)
        .field("hoverOutline", &UIButton::hoverOutline)
        .field("outlineWidth", &UIButton::outlineWidth)
        .field("selectedSprite", &UIButton::selectedSprite)
        .field("pressedSprite", &UIButton::pressedSprite)
        .operation("Click", &UIButton::clickOperation);
}

}  // namespace deeplight
