#pragma once
// Preference keys the heroine's components read and write, with the defaults
// every reader passes.
#include <string_view>

namespace deeplight {

class PreferenceStore;

/// Deaths of the heroine: one per scene load, counted at the first obstacle death.
inline constexpr std::string_view kDeathsKey = "ilesmierci";
/// Checkpoints reached: one per checkpoint object, at its first touch.
inline constexpr std::string_view kCheckpointsKey = "ilecheckpointow";

/// Stored key name of the jump binding, and what an empty store gives.
inline constexpr std::string_view kJumpBindingKey = "jump";
inline constexpr std::string_view kJumpBindingDefault = "Space";
/// Stored key name of the dash binding.
inline constexpr std::string_view kDashBindingKey = "dash";
inline constexpr std::string_view kDashBindingDefault = "X";
/// Stored key name of the use binding.
inline constexpr std::string_view kUseBindingKey = "use";
inline constexpr std::string_view kUseBindingDefault = "Z";

/// The statistic step every counter shares: read, write plus one, flush, read
/// back. Returns the value read back (kept in the caller's `bakterie_licz`).
int raiseCounter(PreferenceStore& prefs, std::string_view key);

}  // namespace deeplight
