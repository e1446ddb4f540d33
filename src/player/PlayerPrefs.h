#pragma once
// The statistics the heroine's components keep in the preference store. (The
// saved key bindings are platform/input/KeyBindings.h's.)
#include <string_view>

#include "platform/PreferenceKeys.h"

namespace deeplight {

/// Deaths of the heroine: one per scene load, counted at the first obstacle death.
inline constexpr std::string_view kDeathsKey = prefkeys::kDeaths;
/// Checkpoints reached: one per checkpoint object, at its first touch.
inline constexpr std::string_view kCheckpointsKey = prefkeys::kCheckpoints;

}  // namespace deeplight
