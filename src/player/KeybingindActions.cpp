/*
 * Converts actions to and from text through one table indexed by the enum's value.
 */
#include "player/KeybingindActions.h"

#include <array>
#include <charconv>

namespace deeplight {

namespace {
// The order follows the enum: index 3 is Dash. A new action needs its name at the matching place.
constexpr std::array<std::string_view, 4> kActionNames{"Jump", "Interact", "Pause", "Dash"};
}

std::string_view actionName(KeybingindActions action) {
    const auto i = static_cast<std::size_t>(action);
    return i < kActionNames.size() ? kActionNames[i] : std::string_view("Jump");
}

std::optional<KeybingindActions> parseActionName(std::string_view name) {
    for (std::size_t i = 0; i < kActionNames.size(); ++i) {
        if (name == kActionNames[i]) return static_cast<KeybingindActions>(i);
    }
    int number = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The number must use up the whole text and fall inside the table: "3" gives Dash, while "3x"
    // and "4" give nothing.
    if (ec == std::errc() && end == name.data() + name.size() && number >= 0 && number < int(kActionNames.size())) {
        return static_cast<KeybingindActions>(number);
    }
    return std::nullopt;
}

}  // namespace deeplight
