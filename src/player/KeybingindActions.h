#pragma once
// The actions the action-to-key service answers for.
#include <optional>
#include <string_view>

namespace deeplight {

enum class KeybingindActions : int { Jump = 0, Interact = 1, Pause = 2, Dash = 3 };

/// "Jump", "Interact", "Pause" or "Dash".
std::string_view actionName(KeybingindActions action);
/// An action from its name or its number ("3"); nothing for anything else.
std::optional<KeybingindActions> parseActionName(std::string_view name);

}  // namespace deeplight
