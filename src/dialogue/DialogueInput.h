#pragma once
// The inputs that move a conversation on, read the same way by the dialogue
// box and the choice menus: a click or touch, Z, the "Fire1" button, the key
// saved for "use", and a game pad's A.
#include "platform/input/KeyCode.h"

namespace deeplight {

class Engine;
class SceneObject;

/// Whether an advance input went down in this frame. `useKey` is the key
/// saved for the use action (read once by the caller when it starts).
bool advancePressed(Engine& engine, KeyCode useKey);
/// The same without the pointer (a click is read against the boxes instead).
bool advanceKeyPressed(Engine& engine, KeyCode useKey);
/// The key saved for "use" (Z when nothing usable is stored).
KeyCode savedUseKey(Engine& engine);
/// Whether the pointer is over a UI element (laid out under its outermost canvas).
bool pointerOver(Engine& engine, SceneObject& element);

}  // namespace deeplight
