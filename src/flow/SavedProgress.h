#pragma once
// The routines that change saved progress as a whole: the first-run values,
// the new-game reset and the statistic counters. They are written against any
// store with getInt/setInt/flush so that tests can record the exact order of
// writes and flushes; the game passes the engine's PreferenceStore.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/PreferenceCounter.h"
#include "platform/PreferenceKeys.h"

namespace deeplight {

/// One integer write of a fixed routine.
struct PreferenceWrite {
    std::string_view key;  ///< preference key
    int value;             ///< value written
};

/// Level number of the prologue ("level_prolog").
constexpr int kPrologueLevel = 0;
/// Highest level number; "level1" … "level100" exist.
constexpr int kLastLevel = 100;

/// First-run values, written by the main menu when "lewel" is absent. The
/// language, the letters and the bindings are not part of it.
inline constexpr std::array<PreferenceWrite, 13> kFirstRunWrites{{
    {prefkeys::kLevel, 0},       {prefkeys::kFilmGrain, 1},   {prefkeys::kFullscreen, 0},
    {prefkeys::kSound, 1},       {prefkeys::kBatteries, 0},   {prefkeys::kArtefacts, 0},
    {prefkeys::kDeaths, 0},      {prefkeys::kCheckpoints, 0}, {prefkeys::kTerminals, 0},
    {prefkeys::kDoorsSlot, 0},   {prefkeys::kKeysSlot, 0},    {prefkeys::kPrologueSlot, 0},
    {prefkeys::kLastExitLevel, 0},
}};

/// New-game reset: progress and the counters of one play-through go back to 0;
/// settings, bindings, terminals read and the statistic slots stay.
inline constexpr std::array<PreferenceWrite, 28> kNewGameWrites{{
    {prefkeys::kBatteries, 0},      {prefkeys::kArtefacts, 0},      {prefkeys::kDeaths, 0},
    {prefkeys::kCheckpoints, 0},    {prefkeys::kLastExitLevel, 0},  {prefkeys::kLevel, 0},
    {prefkeys::kLetterSlot, 0},     {prefkeys::kLetterFlags[0], 0}, {prefkeys::kLetterFlags[1], 0},
    {prefkeys::kLetterFlags[2], 0}, {prefkeys::kLetterFlags[3], 0}, {prefkeys::kLetterFlags[4], 0},
    {prefkeys::kLetterFlags[5], 0}, {prefkeys::kLetterFlags[6], 0}, {prefkeys::kLetterFlags[7], 0},
    {prefkeys::kLetterFlags[8], 0}, {prefkeys::kLetterFlags[9], 0}, {prefkeys::kLetterFlags[10], 0},
    {prefkeys::kLetterFlags[11], 0}, {prefkeys::kLetterFlags[12], 0}, {prefkeys::kLetterFlags[13], 0},
    {prefkeys::kLetterFlags[14], 0}, {prefkeys::kLetterFlags[15], 0}, {prefkeys::kLetterFlags[16], 0},
    {prefkeys::kLetterFlags[17], 0}, {prefkeys::kLetterFlags[18], 0}, {prefkeys::kLetterFlags[19], 0},
    {prefkeys::kLetterFlags[20], 0},
}};

/// Writes every value in order, then flushes once.
template <class Store>
void writeAndFlush(Store& store, std::span<const PreferenceWrite> writes) {
    for (const PreferenceWrite& w : writes) store.setInt(w.key, w.value);
    store.flush();
}

/// The scene that plays a stored level number: 0 the prologue, 1 … 100
/// "level1" … "level100"; nothing for any other number.
std::optional<std::string> levelSceneName(int level);

}  // namespace deeplight
