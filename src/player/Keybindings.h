#pragma once
// The key-bindings data asset: which key does which action. Its entries are
// scene data, set on the action-to-key service.
#include <string>
#include <vector>

#include "player/KeybindingCheck.h"

namespace deeplight {

struct Keybindings {
    std::vector<KeybindingCheck> keybindingChecks;  ///< first match wins
};

}  // namespace deeplight
