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
    {"lewel", 0}, {"fx", 1}, {"screen", 0}, {"muzyka", 1}, {"ilebaterii", 0}, {"ileartefaktow", 0},
    {"ilesmierci", 0}, {"ilecheckpointow", 0}, {"ilekomputerow", 0}, {"iledrzwi", 0}, {"ilekluczy", 0},
    {"prolog", 0}, {"ktorylevel", 0},
}};

/// New-game reset: progress and the counters of one play-through go back to 0;
/// settings, bindings, terminals read and the statistic slots stay.
inline constexpr std::array<PreferenceWrite, 28> kNewGameWrites{{
    {"ilebaterii", 0}, {"ileartefaktow", 0}, {"ilesmierci", 0}, {"ilecheckpointow", 0}, {"ktorylevel", 0},
    {"lewel", 0}, {"literki", 0}, {"lit1", 0}, {"lit2", 0}, {"lit3", 0}, {"lit4", 0}, {"lit5", 0},
    {"lit6", 0}, {"lit7", 0}, {"lit8", 0}, {"lit9", 0}, {"lit10", 0}, {"lit11", 0}, {"lit12", 0},
    {"lit13", 0}, {"lit14", 0}, {"lit15", 0}, {"lit16", 0}, {"lit17", 0}, {"lit18", 0}, {"lit19", 0},
    {"lit20", 0}, {"lit21", 0},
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
