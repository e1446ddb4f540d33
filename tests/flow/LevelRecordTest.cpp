// A level's records: improved only by a strictly better run, field by field,
// each improved field taking the run's assist mark; damaged values read as
// no record; the timer's time format.
#include <gtest/gtest.h>

#include "flow/LevelRecord.h"
#include "platform/PreferenceStore.h"

namespace deeplight {
namespace {

TEST(LevelRecordTest, FirstFinishSetsEveryFieldAndOnlyStrictlyBetterRunsImproveOne) {
    PreferenceStore prefs;
    EXPECT_TRUE(readRecord(prefs, "level3").empty());
    EXPECT_EQ(improveRecord(prefs, "level3", {30000, 2, 500, 0}), kRecordTime | kRecordDeaths | kRecordDark);

    struct Case {
        LevelResult run;
        int improved;
    };
    const Case runs[] = {
        {{30000, 2, 500, 0}, 0},                       // the same run again beats nothing
        {{31000, 3, 900, 0}, 0},                       // a worse one neither
        {{29999, 2, 500, 0}, kRecordTime},             // a millisecond faster
        {{40000, 1, 800, 0}, kRecordDeaths},           // slower, but with fewer deaths
        {{50000, 5, 0, 0}, kRecordDark},               // out before darkness
    };
    for (const Case& c : runs) {
        EXPECT_EQ(improveRecord(prefs, "level3", c.run), c.improved) << c.run.timeMs << " ms";
    }
    const LevelRecord record = readRecord(prefs, "level3");
    EXPECT_EQ(record.timeMs, 29999);
    EXPECT_EQ(record.deaths, 1);
    EXPECT_EQ(record.darkMs, 0);
    EXPECT_EQ(record.assisted, 0);
    EXPECT_TRUE(readRecord(prefs, "level4").empty()) << "records are kept per level";
}

TEST(LevelRecordTest, AnAssistedRunMarksOnlyTheFieldsItImproved) {
    PreferenceStore prefs;
    improveRecord(prefs, "level1", {20000, 0, 0, 0});
    EXPECT_EQ(improveRecord(prefs, "level1", {15000, 1, 100, /*assists*/ 1}), kRecordTime);
    EXPECT_EQ(readRecord(prefs, "level1").assisted, kRecordTime);
    // A later unassisted best clears that field's mark.
    EXPECT_EQ(improveRecord(prefs, "level1", {14000, 0, 0, 0}), kRecordTime);
    EXPECT_EQ(readRecord(prefs, "level1").assisted, 0);
}

TEST(LevelRecordTest, ANegativeStoredValueIsNoRecordAndTheNextRunReplacesIt) {
    PreferenceStore prefs;
    prefs.setInt("record.level2.timeMs", -5);
    EXPECT_FALSE(readRecord(prefs, "level2").timeMs);
    EXPECT_EQ(improveRecord(prefs, "level2", {90000, 0, 0, 0}) & kRecordTime, kRecordTime);
    EXPECT_EQ(prefs.getInt("record.level2.timeMs"), 90000);
}

TEST(LevelRecordTest, RunTimesShowMinutesFromOneMinuteOn) {
    EXPECT_EQ(formatRunTime(0), "0.000");
    EXPECT_EQ(formatRunTime(-20), "0.000");
    EXPECT_EQ(formatRunTime(59999), "59.999");
    EXPECT_EQ(formatRunTime(62345), "1:02.345");
    EXPECT_EQ(formatRunTime(3600000LL * 5), "300:00.000");
}

}  // namespace
}  // namespace deeplight
