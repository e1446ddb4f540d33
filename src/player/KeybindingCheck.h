#pragma once
// One entry of the key-bindings asset: an action and the key that does it.
#include <string>

#include "platform/input/KeyCode.h"
#include "player/KeybingindActions.h"

namespace deeplight {

struct KeybindingCheck {
    KeybingindActions keybingindActions = KeybingindActions::Jump;  ///< the action
    KeyCode keyCode = KeyCode::None;                                ///< its key
};

}  // namespace deeplight
