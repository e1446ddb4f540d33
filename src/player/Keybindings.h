#pragma once
// The key-bindings data asset: which key does which action. Its entries are
// scene data, set on the action-to-key service.
#include <string>
#include <vector>

#include "platform/FieldCodec.h"
#include "player/KeybindingCheck.h"

namespace deeplight {

struct Keybindings {
    std::vector<KeybindingCheck> keybindingChecks;  ///< first match wins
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
