#pragma once
// A level's records: the best time to the exit, the fewest deaths on the
// way and the least time in darkness, each kept in the preference store
// under the level's scene name and improved only by a strictly better run.
// A field set by a run with an assist on carries that mark.
#include <optional>
#include <string>
#include <string_view>

namespace deeplight {

class PreferenceStore;

/// What one finished run of a level measured.
struct LevelResult {
    int timeMs = 0;   ///< game time from the level's start to its exit
    int deaths = 0;   ///< deaths on the way
    int darkMs = 0;   ///< game time spent in darkness
    int assists = 0;  ///< assists on during the run (options::AssistBit); 0 none
};

/// One field of a record, as bits of the record's assist mark and of an improvement.
enum RecordField : int { kRecordTime = 1, kRecordDeaths = 2, kRecordDark = 4 };

/// A level's stored records; a field is empty until the level was finished once.
struct LevelRecord {
    std::optional<int> timeMs;  ///< best time to the exit, ms
    std::optional<int> deaths;  ///< fewest deaths
    std::optional<int> darkMs;  ///< least time in darkness, ms
    int assisted = 0;           ///< RecordField bits set by a run with an assist on

    bool empty() const { return !timeMs && !deaths && !darkMs; }
};

/// The preference key of one field of a level's record ("record.level5.timeMs").
std::string recordKey(std::string_view scene, std::string_view suffix);
/// The level's records as stored; a negative (damaged) value reads as no record.
LevelRecord readRecord(const PreferenceStore& prefs, std::string_view scene);
/// Writes every field the run beats (strictly better, or no record yet) and
/// returns those fields (RecordField bits); the store is not flushed.
int improveRecord(PreferenceStore& prefs, std::string_view scene, const LevelResult& run);

/// Game time as the timer shows it: "1:02.345" (minutes only from one minute on), "0.000" at zero.
std::string formatRunTime(long long ms);

}  // namespace deeplight
