/*
 * Looks up which key an action is bound to and asks the engine's input for that key's state. The
 * public queries all go through entryFor(), so an action with no entry gives KeyCode::None or
 * false instead of an error. awake() settles which component serves as `instance`.
 */
#include "player/InputManager.h"
#include "platform/ComponentRegistry.h"
#include "player/KeybindingsCodec.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"

namespace deeplight {

Ref<InputManager> InputManager::instance;

void InputManager::awake() {
    if (InputManager* first = instance.get(); first && first != this) {
        // A later scene's copy: the first service stays. Only this component
        // goes; its object belongs to its scene and ends with it, so nothing
        // else on it outlives the scene.
        scene().removeComponent(*this);
        return;
    }
    instance = this;
    // The search climbs to the topmost parent because that root is what is handed over to be kept,
    // not this object alone.
    SceneObject* root = &object();
    while (root->parent()) root = root->parent();
    engine().scenes().keepAcrossScenes(*root);
}

// Scans in list order: with Jump on Space and later Jump on W, Space is returned. The pointer
// leads into the list itself, so use it before the list can change.
const KeybindingCheck* InputManager::entryFor(KeybingindActions action) const {
    for (const KeybindingCheck& check : keybindings.keybindingChecks) {
        if (check.keybingindActions == action) return &check;
    }
    return nullptr;
}

KeyCode InputManager::GetKeyForAction(KeybingindActions keybingindActions) const {
    const KeybindingCheck* check = entryFor(keybingindActions);
    return check ? check->keyCode : KeyCode::None;
}

bool InputManager::GetKeyDown(KeybingindActions key) const {
    const KeybindingCheck* check = entryFor(key);
    return check && engine().input().getKeyDown(check->keyCode);
}

bool InputManager::GetKey(KeybingindActions key) const {
    const KeybindingCheck* check = entryFor(key);
    return check && engine().input().getKey(check->keyCode);
}

bool InputManager::GetKeyUp(KeybingindActions key) const {
    const KeybindingCheck* check = entryFor(key);
    return check && engine().input().getKeyUp(check->keyCode);
}

void InputManager::describe(TypeBuilder<InputManager>& t) { t.field("keybindings", &InputManager::keybindings); }

}  // namespace deeplight
