/*
 * Tells the dialogue code whether an advance input went down in this frame and whether the pointer
 * is over a given element. Callers fetch the use key beforehand through savedUseKey and pass it to
 * the press checks, which keep no state of their own.
 */
#include "dialogue/DialogueInput.h"

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace deeplight {

namespace {

constexpr const char* kFireButton = "Fire1";

// The outermost canvas above an object: layout boxes are measured from it.
Canvas* rootCanvasOf(const SceneObject& object) {
    // There is no stop at the first canvas: the last one met on the way up is the outermost.
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (Canvas* c = o->getComponent<Canvas>()) root = c;
    }
    return root;
}

}  // namespace

// Brings the pointer into canvas units, then walks the layout from the root canvas until it has
// met the element's box. An element the walk does not reach counts as not under the pointer.
bool pointerOver(Engine& engine, SceneObject& element) {
    Canvas* canvas = rootCanvasOf(element);
    if (!canvas || !element.activeInHierarchy()) return false;
    const Vec2 screen = engine.input().screenSize();
    const Vec2 point = canvas->toCanvas(engine.input().pointerPosition(), screen);
    bool over = false;
    UiLayout::walk(canvas->object(), Rect2D{Vec2(0.0f), canvas->size(screen)}, [&](SceneObject& node, const Rect2D& box) {
        if (&node == &element) over = box.contains(point);
    });
    return over;
}

bool advanceKeyPressed(Engine& engine, KeyCode useKey) {
    const Input& in = engine.input();
    return in.getKeyDown(KeyCode::Z) || in.getKeyDown(useKey) || in.getKeyDown(joystickKeyOf(GamepadButton::A)) ||
           // "Fire1" is also the left mouse button: a click counts as a click, not as a key.
           (engine.virtualInput().buttonDown(kFireButton) && !in.pointerPressed());
}

bool advancePressed(Engine& engine, KeyCode useKey) {
    return engine.input().pointerPressed() || advanceKeyPressed(engine, useKey);
}

// A stored key wins, then the binding's own default; Z is reached only if the table has no "use"
// row.
KeyCode savedUseKey(Engine& engine) {
    for (const SavedKeyBinding& binding : kSavedKeyBindings) {
        if (binding.preferenceKey != "use") continue;
        return storedKey(engine.prefs(), binding).value_or(defaultKey(binding));
    }
    return KeyCode::Z;
}

}  // namespace deeplight
