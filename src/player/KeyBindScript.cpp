#include "player/KeyBindScript.h"
#include "platform/ComponentRegistry.h"

#include <string>

#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/UIText.h"

namespace deeplight {

namespace {
constexpr std::string_view kJump = prefkeys::kJumpKey;
constexpr std::string_view kDash = prefkeys::kDashKey;
constexpr std::string_view kUse = prefkeys::kUseKey;

void show(const Ref<UIText>& text, KeyCode key) {
    if (UIText* t = text.get()) t->setText(std::string(keyName(key)));
}
}  // namespace

void KeyBindScript::start() {
    PreferenceStore& prefs = engine().prefs();
    for (const SavedKeyBinding& b : kSavedKeyBindings) {
        // A stored name that is not a key (an old or damaged file) shows the default.
        keys[std::string(b.preferenceKey)] = storedKey(prefs, b).value_or(defaultKey(b));
    }
    showKeys();
}

KeyCode KeyBindScript::bound(std::string_view name) const {
    auto it = keys.find(name);
    return it == keys.end() ? KeyCode::None : it->second;
}

void KeyBindScript::showKeys() {
    show(jump, bound(kJump));
    show(dash, bound(kDash));
    show(use, bound(kUse));
}

void KeyBindScript::frame() {
    showKeys();
    // Jump and dash may not share a key: jump falls back to Space. The use
    // key is free to match either.
    if (keyName(bound(kJump)) == keyName(bound(kDash))) {
        keys[std::string(kJump)] = KeyCode::Space;
        engine().prefs().setString(kJump, keyName(KeyCode::Space));
        show(jump, KeyCode::Space);
        // The store now says Space: play follows it at once.
        applySavedKeyBindings(engine().input(), engine().prefs());
    }
}

void KeyBindScript::lateFrame() {
    SceneObject* button = currentKey.get();
    if (!button) return;
    const std::optional<KeyEvent> event = engine().input().lastKeyEvent();
    if (!event || event->key == KeyCode::None) return;
    keys[button->name()] = event->key;
    if (!button->children().empty()) {
        if (UIText* label = button->children().front()->getComponent<UIText>()) {
            label->setText(std::string(keyName(event->key)));
        }
    }
    currentKey = ObjectRef();
}

void KeyBindScript::ChangeKey(const OpArg& clicked) {
    if (const ObjectRef* button = std::get_if<ObjectRef>(&clicked)) currentKey = *button;
}

void KeyBindScript::SaveKeys() {
    PreferenceStore& prefs = engine().prefs();
    prefs.setString(kJump, keyName(bound(kJump)));
    prefs.setString(kDash, keyName(bound(kDash)));
    prefs.setString(kUse, keyName(bound(kUse)));
    prefs.flush();
    // Saved bindings drive play, not only this screen.
    applySavedKeyBindings(engine().input(), engine().prefs());
}

void KeyBindScript::describe(TypeBuilder<KeyBindScript>& t) {
    t.field("jump", &KeyBindScript::jump)
        .field("dash", &KeyBindScript::dash)
        .field("use", &KeyBindScript::use)
        .operation("ChangeKey", &KeyBindScript::ChangeKey)
        .operation("SaveKeys", &KeyBindScript::SaveKeys);
}

}  // namespace deeplight
