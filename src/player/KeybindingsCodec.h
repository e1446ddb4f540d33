#pragma once
// How the key-bindings asset and its entries are read from scene files. Only
// the .cpp files whose describe() declares such a field include this, so the
// component headers stay free of the field codec and the JSON library.
#include <string>
#include <vector>

#include "platform/FieldCodec.h"
#include "player/KeybindingCheck.h"
#include "player/Keybindings.h"

namespace deeplight {

/// Written in a file as {"keybingindActions": "Jump", "keyCode": "Space"}
/// (an action's number and a key's lower-case name are accepted too).
template <>
struct FieldCodec<KeybindingCheck> : PlainCodec<KeybindingCheck> {
    static constexpr const char* kName = "key binding {keybingindActions, keyCode}";
    static bool read(const nlohmann::json& j, FieldReadContext&, KeybindingCheck& out, std::string& err);
};

/// Written in a file as {"keybindingChecks": [ ... ]}.
template <>
struct FieldCodec<Keybindings> : PlainCodec<Keybindings> {
    static constexpr const char* kName = "key bindings {keybindingChecks: [...]}";
    static bool read(const nlohmann::json& j, FieldReadContext& ctx, Keybindings& out, std::string& err) {
        if (!j.is_object() || !j.contains("keybindingChecks")) {
            err = "expected an object with a list \"keybindingChecks\"";
            return false;
        }
        return FieldCodec<std::vector<KeybindingCheck>>::read(j.at("keybindingChecks"), ctx, out.keybindingChecks, err);
    }
};

}  // namespace deeplight
