/*
 * Turns a stored level number into an optional scene name: 42 gives level42, while -1 and 101 give
 * nullopt.
 */
#include "flow/SavedProgress.h"

namespace deeplight {

std::optional<std::string> levelSceneName(int level) {
    if (level == kPrologueLevel) return std::string("level_prolog");
    if (level >= 1 && level <= kLastLevel) return "level" + std::to_string(level);
    return std::nullopt;
}

}  // namespace deeplight
