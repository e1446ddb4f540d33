#include "dialogue/DialogueInput.h"

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/VirtualInput.h"

namespace deeplight {

namespace {

constexpr const char* kFireButton = "Fire1";

}  // namespace

bool advanceKeyPressed(Engine& engine, KeyCode useKey) {
    const Input& in = engine.input();
    return in.getKeyDown(KeyCode::Z) || in.getKeyDown(useKey) || in.getKeyDown(joystickKeyOf(GamepadButton::A)) ||
           // "Fire1" is also the left mouse button: a click counts as a click, not as a key.
           (engine.virtualInput().buttonDown(kFireButton) && !in.pointerPressed());
}

bool advancePressed(Engine& engine, KeyCode useKey) {
    return engine.input().pointerPressed() || advanceKeyPressed(engine, useKey);
}

KeyCode savedUseKey(Engine& engine) {
    for (const SavedKeyBinding& binding : kSavedKeyBindings) {
        if (binding.preferenceKey != "use") continue;
        return storedKey(engine.prefs(), binding).value_or(defaultKey(binding));
    }
    return KeyCode::Z;
}

}  // namespace deeplight
