#pragma once
// Physical keys (SDL scancodes) to the game's key codes. Scancodes name a
// key by its place, so the key right of Tab is Q on a US keyboard and A on a
// French one, and the game plays the same on both.
#include <SDL_scancode.h>

#include "platform/input/KeyCode.h"

namespace deeplight {

class KeyboardMap {
public:
    /// The key code of a scancode; None for keys the game does not know.
    static KeyCode fromScancode(SDL_Scancode scancode);
};

}  // namespace deeplight
