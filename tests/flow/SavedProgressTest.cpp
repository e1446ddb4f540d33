// The whole-store routines: the first-run values, the new-game reset and the
// counter step, recorded write by write so that order and flush points show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flow/SavedProgress.h"
#include "platform/PreferenceStore.h"

namespace deeplight {
namespace {

/// A store that records every write and flush in order.
struct RecordingStore {
    // The transparent comparator std::less<> lets find() take the string_view itself; with the
    // default comparator the lookup in getInt would not compile.
    std::map<std::string, int, std::less<>> values;
    std::vector<std::string> events;  // "key=value" or "flush"

    // An absent key reads as 0, and a read leaves no event, so the event lists hold writes and
    // flushes alone.
    int getInt(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    }
    void setInt(std::string_view key, int value) {
        // A second write to a key replaces its value here but adds another event below, so a
        // repeated write still shows.
        values[std::string(key)] = value;
        events.push_back(std::string(key) + "=" + std::to_string(value));
    }
    void flush() { events.push_back("flush"); }
};

TEST(SavedProgress, FirstRunWritesThirteenKeysInOrderThenFlushesOnce) {
    RecordingStore store;
    writeAndFlush(store, kFirstRunWrites);
    // The comparison covers the whole list, so a missing, extra or swapped write fails the test,
    // and so does a second flush or one that comes before the last key.
    const std::vector<std::string> expected{
        "lewel=0", "fx=1", "screen=0", "muzyka=1", "ilebaterii=0", "ileartefaktow=0", "ilesmierci=0",
        "ilecheckpointow=0", "ilekomputerow=0", "iledrzwi=0", "ilekluczy=0", "prolog=0", "ktorylevel=0", "flush",
    };
    EXPECT_EQ(store.events, expected);
}

TEST(SavedProgress, NewGameZeroesProgressAndAllLettersThenFlushesOnce) {
    RecordingStore store;
    writeAndFlush(store, kNewGameWrites);
    std::vector<std::string> expected{"ilebaterii=0", "ileartefaktow=0", "ilesmierci=0", "ilecheckpointow=0",
                                      "ktorylevel=0", "lewel=0", "literki=0"};
    // The letter keys run from lit1 to lit21, not from lit0. With the seven keys above and the
    // closing flush the list comes to 29 events.
    for (int n = 1; n <= 21; ++n) expected.push_back("lit" + std::to_string(n) + "=0");
    expected.push_back("flush");
    EXPECT_EQ(store.events, expected);
}

TEST(SavedProgress, NewGameKeepsSettingsBindingsAndLifetimeStatistics) {
    PreferenceStore store;
    // muzyka and fx are kept at 0 although the first-run list writes 1 to both, so running that
    // list in place of the new-game one would be noticed.
    const std::map<std::string, int> kept{{"language", 7}, {"muzyka", 0}, {"fx", 0},      {"screen", 1},
                                          {"ilekomputerow", 5}, {"iledrzwi", 2}, {"ilekluczy", 3},
                                          {"prolog", 4},   {"lev1", 0}};
    for (const auto& [key, value] : kept) store.setInt(key, value);
    store.setString("jump", "W");
    store.setInt("lewel", 42);
    store.setInt("lit21", 1);

    writeAndFlush(store, kNewGameWrites);

    for (const auto& [key, value] : kept) EXPECT_EQ(store.getInt(key), value) << key;
    EXPECT_EQ(store.getString("jump", "Space"), "W");
    EXPECT_EQ(store.getInt("lewel"), 0);
    EXPECT_EQ(store.getInt("lit21"), 0);
    EXPECT_FALSE(store.hasUnflushedWrites());
}

TEST(SavedProgress, CounterReadsWritesPlusOneFlushesAndReadsBack) {
    RecordingStore store;
    // The starting value goes straight into the map, since setInt would put an event of its own
    // before the expected ones.
    store.values["ilebaterii"] = 41;
    EXPECT_EQ(incrementCounter(store, "ilebaterii"), 42);
    // One write with the final value, then the flush: the old 41 must not be written again.
    EXPECT_EQ(store.events, (std::vector<std::string>{"ilebaterii=42", "flush"}));

    PreferenceStore real;
    EXPECT_EQ(incrementCounter(real, "ilesmierci"), 1);  // an absent counter starts from 0
    EXPECT_EQ(incrementCounter(real, "ilesmierci"), 2);
    EXPECT_FALSE(real.hasUnflushedWrites());
}

TEST(SavedProgress, LevelNumbersMapToTheirScenes) {
    struct Case {
        int level;
        const char* scene;  // nullptr: no scene
    };
    // Level 0 is the prologue, and 1 to 100 give "level" plus the number. The values -1 and 101
    // lie just outside the range on either side and must give no name.
    const Case cases[] = {{0, "level_prolog"}, {1, "level1"},  {12, "level12"}, {31, "level31"},
                          {100, "level100"},   {-1, nullptr},  {101, nullptr},  {1000, nullptr}};
    for (const Case& c : cases) {
        const auto scene = levelSceneName(c.level);
        if (c.scene) {
            // ASSERT leaves the test here, because the next line dereferences the optional and an
            // empty one may not be dereferenced.
            ASSERT_TRUE(scene.has_value()) << c.level;
            EXPECT_EQ(*scene, c.scene);
        } else {
            EXPECT_FALSE(scene.has_value()) << c.level;
        }
    }
}

}  // namespace
}  // namespace deeplight
