/*
 * Keeps a text element in step with the bindings of one action. Each frame refresh finds the
 * action in the input map, has describeAction build the line from the live keys and the pad
 * controls, and sets the text only when the line differs. The display functions are static and
 * hold no state, so their result depends on the arguments alone.
 */
#include "player/ActionKeysText.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputAction.h"
#include "platform/ui/UIText.h"

namespace deeplight {

namespace {
constexpr const char* kKeySeparator = ", ";
constexpr const char* kPairSeparator = " / ";

// Puts the separator only between parts: an empty part adds nothing, and the first one goes in
// bare.
void append(std::string& out, const std::string& part, const char* separator) {
    if (part.empty()) return;
    if (!out.empty()) out += separator;
    out += part;
}

std::string stickName(GamepadAxis axis) {
    switch (axis) {
        case GamepadAxis::LeftX:
        // Both axes of a stick give one name, because the player sees a single control.
        case GamepadAxis::LeftY: return "L stick";
        case GamepadAxis::RightX:
        case GamepadAxis::RightY: return "R stick";
        case GamepadAxis::LeftTrigger: return "LT";
        case GamepadAxis::RightTrigger: return "RT";
    }
    return std::string(gamepadAxisName(axis));
}
}  // namespace

std::string ActionKeysText::displayKey(KeyCode key) {
    switch (key) {
        case KeyCode::LeftArrow: return "←";
        case KeyCode::RightArrow: return "→";
        case KeyCode::UpArrow: return "↑";
        case KeyCode::DownArrow: return "↓";
        case KeyCode::LeftControl: return "Ctrl";
        case KeyCode::RightControl: return "Right Ctrl";
        case KeyCode::LeftShift: return "Shift";
        case KeyCode::RightShift: return "Right Shift";
        default: return std::string(keyName(key));
    }
}

std::string ActionKeysText::displayPad(GamepadButton button, PadFamily family) {
    // A known pad family takes its marks from the glyph table; the names below serve the generic
    // pad only.
    if (family != PadFamily::Generic) return std::string(padGlyph(button, family));
    switch (button) {
        case GamepadButton::DPadUp: return "D-pad ↑";
        case GamepadButton::DPadDown: return "D-pad ↓";
        case GamepadButton::DPadLeft: return "D-pad ←";
        case GamepadButton::DPadRight: return "D-pad →";
        case GamepadButton::LeftShoulder: return "LB";
        case GamepadButton::RightShoulder: return "RB";
        default: return std::string(gamepadButtonName(button));
    }
}

// Pairs keys by index: live keys D and → with negative keys A and ← give "A / D, ← / →", and
// positiveFirst turns each pair round. Live keys without a partner stand alone.
std::string ActionKeysText::describeAction(const InputAction& action, std::span<const KeyCode> liveKeys, bool withKeys,
                                           bool withPad, bool positiveFirst, PadFamily family) {
    std::string keys;
    if (withKeys) {
        // An axis reads best as pairs: "A / D", "← / →".
        for (std::size_t i = 0; i < liveKeys.size(); ++i) {
            std::string part = displayKey(liveKeys[i]);
            if (i < action.negativeKeys.size()) {
                const std::string negative = displayKey(action.negativeKeys[i]);
                part = positiveFirst ? part + kPairSeparator + negative : negative + kPairSeparator + part;
            }
            append(keys, part, kKeySeparator);
        }
        // Negative keys beyond the last live key have no partner, so they are listed singly
        // instead of being dropped.
        for (std::size_t i = liveKeys.size(); i < action.negativeKeys.size(); ++i) {
            append(keys, displayKey(action.negativeKeys[i]), kKeySeparator);
        }
    }
    std::string pad;
    if (withPad) {
        for (std::size_t i = 0; i < action.padButtons.size(); ++i) {
            // Cutting at the first space turns "D-pad ←" into "D-pad"; a name without a space
            // stays whole, since substr then runs to the end.
            std::string name = displayPad(action.padButtons[i], family);
            // The d-pad's two sides are one control on screen.
            if (i < action.negativePadButtons.size()) name = name.substr(0, name.find(' '));
            append(pad, name, kKeySeparator);
        }
        if (action.stick) append(pad, stickName(*action.stick), kKeySeparator);
    }
    if (pad.empty()) return keys;
    // The brackets mark off the pad's part, and the wide gap is added only when keys come before
    // it.
    return keys.empty() ? "[" + pad + "]" : keys + "   [" + pad + "]";
}

void ActionKeysText::start() { refresh(); }
void ActionKeysText::frame() { refresh(); }

void ActionKeysText::refresh() {
    UIText* text = object().getComponent<UIText>();
    const Input& input = engine().input();
    const InputAction* a = input.map().find(action);
    // Without a text element or a known action the text stays as it was. The check must come
    // before the action is dereferenced below.
    if (!text || !a) return;
    std::string shown = describeAction(*a, input.buttonKeys(action), keys, pad, positiveFirst, input.padFamily());
    if (shown != text->text) text->setText(std::move(shown));
}

void ActionKeysText::describe(TypeBuilder<ActionKeysText>& t) {
    t.field("action", &ActionKeysText::action)
        .field("keys", &ActionKeysText::keys)
        .field("pad", &ActionKeysText::pad)
        .field("positiveFirst", &ActionKeysText::positiveFirst);
}

}  // namespace deeplight
