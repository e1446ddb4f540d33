/*
 * Reads, improves and formats level records. Each field is one integer under its own key, built by
 * recordKey() from a common prefix, the scene name and a suffix; lower is better. improveRecord()
 * compares a run field by field, so one record may mix the figures of different runs. A fourth key
 * holds the assist bits and changes only when some field improves. Flushing is left to the caller.
 */
#include "flow/LevelRecord.h"

#include <cstdio>

#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"

namespace deeplight {

namespace {

// A missing key and a negative value both read as no record, while 0 stays a real one: a run
// without deaths must count.
std::optional<int> readField(const PreferenceStore& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) return std::nullopt;
    const int value = prefs.getInt(key);
    if (value < 0) return std::nullopt;
    return value;
}

/// Stores `value` when it beats the stored one; true when it did.
bool improveField(PreferenceStore& prefs, const std::string& key, int value) {
    const std::optional<int> best = readField(prefs, key);
    // A tie is no improvement, so the older value keeps its assist mark too.
    if (best && *best <= value) return false;
    prefs.setInt(key, value);
    return true;
}

}  // namespace

std::string recordKey(std::string_view scene, std::string_view suffix) {
    std::string key(prefkeys::kRecordPrefix);
    key.append(scene).append(suffix);
    return key;
}

LevelRecord readRecord(const PreferenceStore& prefs, std::string_view scene) {
    LevelRecord record;
    record.timeMs = readField(prefs, recordKey(scene, prefkeys::kRecordTimeSuffix));
    record.deaths = readField(prefs, recordKey(scene, prefkeys::kRecordDeathsSuffix));
    record.darkMs = readField(prefs, recordKey(scene, prefkeys::kRecordDarkSuffix));
    record.assisted = readField(prefs, recordKey(scene, prefkeys::kRecordAssistSuffix)).value_or(0);
    return record;
}

int improveRecord(PreferenceStore& prefs, std::string_view scene, const LevelResult& run) {
    int improved = 0;
    if (improveField(prefs, recordKey(scene, prefkeys::kRecordTimeSuffix), run.timeMs)) improved |= kRecordTime;
    if (improveField(prefs, recordKey(scene, prefkeys::kRecordDeathsSuffix), run.deaths)) improved |= kRecordDeaths;
    if (improveField(prefs, recordKey(scene, prefkeys::kRecordDarkSuffix), run.darkMs)) improved |= kRecordDark;
    if (improved == 0) return 0;
    // Each improved field takes this run's mark; the others keep theirs.
    const std::string assistKey = recordKey(scene, prefkeys::kRecordAssistSuffix);
    // Stored marks 3 (time and deaths) and a better time, bit 1: 3 & ~1 leaves 2. Without assists
    // 2 is stored, with assists 2 | 1 = 3.
    int marks = readField(prefs, assistKey).value_or(0) & ~improved;
    if (run.assists != 0) marks |= improved;
    prefs.setInt(assistKey, marks);
    return improved;
}

std::string formatRunTime(long long ms) {
    if (ms < 0) ms = 0;
    constexpr long long kMsPerSec = 1000;
    constexpr long long kSecPerMin = 60;
    // 125007 ms gives 2 minutes, 5 seconds and 7 ms, padded to "2:05.007".
    const long long minutes = ms / (kMsPerSec * kSecPerMin);
    const long long seconds = (ms / kMsPerSec) % kSecPerMin;
    const long long rest = ms % kMsPerSec;
    char text[48];
    if (minutes > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", minutes, seconds, rest);
    } else {
        std::snprintf(text, sizeof text, "%lld.%03lld", seconds, rest);
    }
    return text;
}

}  // namespace deeplight
