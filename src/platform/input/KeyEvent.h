#pragma once
// A press or release of a keyboard key, as the key-binding screen sees it.
#include "platform/input/KeyCode.h"

namespace deeplight {

struct KeyEvent {
    KeyCode key = KeyCode::None;  ///< the key pressed or released
    bool down = false;            ///< true for a press, false for a release
    bool operator==(const KeyEvent&) const = default;
};

}  // namespace deeplight
