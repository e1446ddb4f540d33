#pragma once
// The statistics the heroine's components keep in the preference store. (The
// saved key bindings are platform/input/KeyBindings.h's.)
#include <string_view>

namespace deeplight {

class PreferenceStore;

/// Deaths of the heroine: one per scene load, counted at the first obstacle death.
inline constexpr std::string_view kDeathsKey = "ilesmierci";
/// Checkpoints reached: one per checkpoint object, at its first touch.
inline constexpr std::string_view kCheckpointsKey = "ilecheckpointow";

/// The statistic step every counter shares: read, write plus one, flush, read
/// back. Returns the value read back (kept in the caller's `bakterie_licz`).
int raiseCounter(PreferenceStore& prefs, std::string_view key);

}  // namespace deeplight
