#pragma once
// The input map: every named action with its controls, read from
// content/input.json (format in docs/input.md) or built in.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/InputAction.h"

namespace deeplight {

class InputMap {
public:
    /// The actions the game reads; a map file must define every one of them.
    static const std::vector<std::string>& requiredActions();
    /// The default bindings (the same as the shipped content/input.json).
    static InputMap builtIn();

    /// Reads a map from JSON; false with a message naming the entry at fault.
    static bool fromJson(const nlohmann::json& j, InputMap& out, std::string& error);
    /// Reads a map file; false with a message naming the file and the entry.
    static bool load(const std::string& path, InputMap& out, std::string& error);
    nlohmann::json toJson() const;

    const std::vector<InputAction>& actions() const { return actions_; }
    /// The action of that name, or nullptr.
    const InputAction* find(std::string_view name) const;
    InputAction* find(std::string_view name);
    /// Adds an action, or replaces the one of the same name.
    void set(InputAction action);
    /// Same actions with the same settings, in any order.
    bool operator==(const InputMap& other) const;

private:
    std::vector<InputAction> actions_;
};

}  // namespace deeplight
