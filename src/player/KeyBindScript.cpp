/*
 * Holds a map from binding name to key, filled from the preferences at start and drawn on the
 * labels each frame. A click reaches ChangeKey(), which marks the button as waiting; lateFrame()
 * then stores the next key pressed under that button's object name. The map is a working copy:
 * SaveKeys() writes it to the store and applies it to input. A clash between jump and dash is the
 * exception, as frame() stores and applies the new jump key itself.
 */
#include "player/KeyBindScript.h"
#include "platform/ComponentRegistry.h"

#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/RefSwitches.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"

namespace deeplight {

namespace {
// These names serve as preference keys, as keys of the map and as the object names of the buttons,
// so the three uses have to stay equal.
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

// The map's std::less<> comparator lets find() take a string_view without building a string. An
// unknown name gives KeyCode::None and adds no entry.
KeyCode KeyBindScript::bound(std::string_view name) const {
    auto it = keys.find(name);
    return it == keys.end() ? KeyCode::None : it->second;
}

// The waiting button is matched by object name: while the button called "dash" waits, the dash
// text shows the waiting label and the other two show their keys.
void KeyBindScript::showKeys() {
    const SceneObject* waiting = currentKey.get();
    for (auto [text, name] : {std::pair{&jump, kJump}, std::pair{&dash, kDash}, std::pair{&use, kUse}}) {
        if (UIText* t = text->get()) t->setText(waiting && waiting->name() == name ? std::string(kWaitingLabel)
                                                                                    : std::string(keyName(bound(name))));
    }
}

void KeyBindScript::frame() {
    showKeys();
    // Jump and dash may not share a key: jump falls back to Space. The use
    // key is free to match either.
    if (keyName(bound(kJump)) == keyName(bound(kDash))) {
        // Dash keeps its key: with both on E, dash stays on E and jump becomes Space.
        keys[std::string(kJump)] = KeyCode::Space;
        engine().prefs().setString(kJump, keyName(KeyCode::Space));
        // showKeys() ran before this change, so without a redraw the label would show the old key
        // until the next frame.
        show(jump, KeyCode::Space);
        // The store now says Space: play follows it at once.
        applySavedKeyBindings(engine().input(), engine().prefs());
    }
}

void KeyBindScript::lateFrame() {
    SceneObject* button = currentKey.get();
    // The frame of the click is skipped: its key (Return) picked the button.
    if (!button || engine().clock().frameCount() == clickFrame_) return;
    const Input& input = engine().input();
    // The pointer is tested before the key, so a frame with both cancels the wait and binds
    // nothing.
    if (input.pointerPressed()) {
        setButtonLabel(*button, keyName(bound(button->name())));
        stopWaiting();
        return;
    }
    const std::optional<KeyEvent> event = input.lastKeyEvent();
    // Only a press binds: the release of the key that clicked the button comes a frame later.
    if (!event || !event->down || event->key == KeyCode::None) return;
    // Escape goes through the same steps as a real choice, but with the key already bound, so the
    // map keeps its value and the label returns to it.
    const KeyCode key = event->key == kCancelKey ? bound(button->name()) : event->key;
    keys[button->name()] = key;
    setButtonLabel(*button, keyName(key));
    stopWaiting();
}

// An argument that is not an object, or whose object is gone, is ignored and leaves a wait in
// progress as it was.
void KeyBindScript::ChangeKey(const OpArg& clicked) {
    const ObjectRef* ref = std::get_if<ObjectRef>(&clicked);
    SceneObject* button = ref ? ref->get() : nullptr;
    if (!button) return;
    // Moving from one waiting button to another gives the first its label back. Its canvas is
    // released before the new hold below, because both buttons may sit on the same canvas. A
    // second click on the same button skips this.
    if (SceneObject* previous = currentKey.get(); previous && previous != button) {
        setButtonLabel(*previous, keyName(bound(previous->name())));
        holdCanvas(*previous, false);
    }
    currentKey = *ref;
    // lateFrame() compares this stamp with the current frame to pass over the click itself.
    clickFrame_ = engine().clock().frameCount();
    setButtonLabel(*button, kWaitingLabel);
    setActive(waitingPrompt, true);
    holdCanvas(*button, true);
}

void KeyBindScript::stopWaiting() {
    // The canvas is found through the waiting button, so it is released before currentKey is
    // cleared.
    if (SceneObject* button = currentKey.get()) holdCanvas(*button, false);
    currentKey = ObjectRef();
    setActive(waitingPrompt, false);
}

void KeyBindScript::holdCanvas(SceneObject& button, bool held) {
    if (Canvas* canvas = Canvas::rootOf(button)) canvas->holdNavigation(held);
}

// Looks for a text on the button itself, then on its first child; later children and deeper levels
// are not searched. With no text found, nothing changes.
void KeyBindScript::setButtonLabel(SceneObject& button, std::string_view text) {
    UIText* label = button.getComponent<UIText>();
    if (!label && !button.children().empty()) label = button.children().front()->getComponent<UIText>();
    if (label) label->setText(std::string(text));
}

void KeyBindScript::onDisable() {
    if (currentKey.get()) stopWaiting();
}

void KeyBindScript::SaveKeys() {
    PreferenceStore& prefs = engine().prefs();
    // The names go into the store first because applySavedKeyBindings() is given the store, not
    // the map.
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
        .field("waitingPrompt", &KeyBindScript::waitingPrompt)
        .operation("ChangeKey", &KeyBindScript::ChangeKey)
        .operation("SaveKeys", &KeyBindScript::SaveKeys);
}

}  // namespace deeplight
