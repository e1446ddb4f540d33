/*
 * Turns band names into back-to-front positions, with the place of "Default" worked out once, at
 * construction, as the fallback.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace deeplight {

SortingLayers::SortingLayers(std::vector<std::string> backToFront) : names_(std::move(backToFront)) {
    if (std::find(names_.begin(), names_.end(), kDefault) == names_.end()) names_.emplace_back(kDefault);
    // Searched after the append, so it always finds an entry: {"Background", "Foreground"} gives
    // 2.
    defaultRank_ = static_cast<int>(std::find(names_.begin(), names_.end(), kDefault) - names_.begin());
}

int SortingLayers::rank(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    // Use isKnown() to tell this fallback from a real match.
    return defaultRank_;
}

bool SortingLayers::isKnown(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace deeplight
