#pragma once
// One entry of the key-bindings asset: an action and the key that does it.
#include <string>

#include "platform/FieldCodec.h"
#include "platform/input/KeyCode.h"
#include "player/KeybingindActions.h"

namespace deeplight {

struct KeybindingCheck {
    KeybingindActions keybingindActions = KeybingindActions::Jump;  ///< the action
    KeyCode keyCode = KeyCode::None;                                ///< its key
};

/// Written in a file as {"keybingindActions": "Jump", "keyCode": "Space"}
/// (an action's number and a key's lower-case name are accepted too).
template <>
struct FieldCodec<KeybindingCheck> : PlainCodec<KeybindingCheck> {
    static constexpr const char* kName = "key binding {keybingindActions, keyCode}";
    static bool read(const nlohmann::json& j, FieldReadContext&, KeybindingCheck& out, std::string& err);
};

}  // namespace deeplight
