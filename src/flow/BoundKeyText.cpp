/*
 * Rewrites a prompt's language texts when its object is enabled. The action name leads to the
 * stored choice, the choice to a key name with an optional pad mark, and that name goes into the
 * translated message.
 */
#include "flow/BoundKeyText.h"
#include "platform/ComponentRegistry.h"

#include "dialogue/Translations.h"
#include "flow/CodeUi.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/input/ActionRemap.h"
#include "platform/input/Input.h"
#include "platform/input/PadGlyphs.h"
#include "platform/ui/UIText.h"
#include "player/ActionKeysText.h"

namespace deeplight {

namespace {
constexpr std::string_view kPlaceholder = "{key}";

int actionIndex(std::string_view name) {
    for (int i = 0; i < kRemapActionCount; ++i)
        if (kRemapActions[static_cast<std::size_t>(i)].name == name) return i;
    // Tells onEnable to leave the prompt untouched, as an unknown action has no stored choice.
    return -1;
}

bool anyPadConnected(const Input& input) {
    for (int slot = 0; slot < kMaxGamepads; ++slot)
        if (input.gamepad(slot).connected) return true;
    return false;
}
}  // namespace

std::string BoundKeyText::withKey(std::string message, std::string_view key) {
    // Only the first "{key}" is replaced: "Press {key}" with "K" becomes "Press K".
    if (const auto at = message.find(kPlaceholder); at != std::string::npos) message.replace(at, kPlaceholder.size(), key);
    return message;
}

void BoundKeyText::onEnable() {
    const int index = actionIndex(action);
    if (index < 0 || message.empty()) return;
    // The index found in kRemapActions is used for the stored choices too, so both must keep the
    // same order.
    const RemapChoice choice = storedRemaps(engine().prefs())[static_cast<std::size_t>(index)];
    const Input& input = engine().input();
    // True only if the choice holds a pad button, which the dereference of choice.pad below relies
    // on.
    const bool pad = anyPadConnected(input) && choice.pad;
    // The scene's own texts already name the default key: left alone, they stay the translators' wording.
    if (choice.key == kRemapActions[static_cast<std::size_t>(index)].defaultKey && !pad) return;
    std::string key = ActionKeysText::displayKey(choice.key);
    if (pad) key += " / " + std::string(padGlyph(*choice.pad, input.padFamily()));
    for (SceneObject* child : object().children()) {
        for (int language = 1; language <= Translations::kLanguages; ++language) {
            // The child's name selects its language. Languages count from 1 and kCodes from 0,
            // hence the minus one.
            if (child->name() != Translations::kCodes[static_cast<std::size_t>(language - 1)]) continue;
            if (UIText* text = child->getComponent<UIText>()) text->setText(withKey(localText(engine(), language, message), key));
        }
    }
}

void BoundKeyText::describe(TypeBuilder<BoundKeyText>& t) {
    t.field("action", &BoundKeyText::action).field("message", &BoundKeyText::message);
}

}  // namespace deeplight
