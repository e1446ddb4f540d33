// The stored options: defaults while absent, damaged values brought into
// range, stepping that stops or wraps at the ends, the play speed and the
// assists a record is marked with.
#include <gtest/gtest.h>

#include "platform/OptionSettings.h"
#include "platform/PreferenceStore.h"

namespace deeplight {
namespace {

TEST(OptionSettingsTest, AbsentReadsDefaultAndStoredValuesAreBroughtIntoRange) {
    PreferenceStore prefs;
    EXPECT_EQ(optionValue(prefs, options::kMusicVolume), 100);
    EXPECT_EQ(optionValue(prefs, options::kGameSpeed), 100);
    EXPECT_FALSE(optionOn(prefs, options::kSpeedrunTimer));
    prefs.setInt("opt.musicVolume", 250);  // hand-edited file
    prefs.setInt("opt.gameSpeed", 5);
    prefs.setInt("opt.windowSize", -3);
    EXPECT_EQ(optionValue(prefs, options::kMusicVolume), 100);
    EXPECT_EQ(optionValue(prefs, options::kGameSpeed), 50);
    EXPECT_EQ(optionValue(prefs, options::kWindowSize), 0);
}

TEST(OptionSettingsTest, SteppingStopsAtTheEndsOfRangesAndWrapsSwitchesAndLists) {
    struct Case {
        const OptionRange* range;
        int start;
        int direction;
        int expected;
    };
    const Case cases[] = {
        {&options::kMusicVolume, 100, +1, 100},  // stops at the top
        {&options::kMusicVolume, 0, -1, 0},      // and at the bottom
        {&options::kEffectsVolume, 50, -1, 40},
        {&options::kGameSpeed, 50, -1, 50},
        {&options::kGameSpeed, 90, +1, 100},
        {&options::kNoShake, 1, +1, 0},          // a switch flips
        {&options::kNoShake, 0, -1, 1},
        {&options::kWindowSize, 3, +1, 0},       // the size list goes round
        {&options::kWindowSize, 0, -1, 3},
        {&options::kTouchRaise, 280, +1, 300},   // a step past the end lands on it
    };
    for (const Case& c : cases) {
        PreferenceStore prefs;
        prefs.setInt(c.range->key, c.start);
        EXPECT_EQ(stepOption(prefs, *c.range, c.direction), c.expected) << c.range->key << " from " << c.start;
        EXPECT_EQ(prefs.getInt(c.range->key), c.expected) << c.range->key;
    }
}

TEST(OptionSettingsTest, PlaySpeedAndAssistBitsFollowTheAssists) {
    PreferenceStore prefs;
    EXPECT_FLOAT_EQ(playTimeScale(prefs), 1.0f);
    EXPECT_EQ(activeAssists(prefs), 0);
    prefs.setInt("opt.gameSpeed", 70);
    prefs.setInt("opt.longJumpBuffer", 1);
    prefs.setInt("opt.speedrunTimer", 1);  // the timer is no assist
    EXPECT_FLOAT_EQ(playTimeScale(prefs), 0.7f);
    EXPECT_EQ(activeAssists(prefs), options::kAssistSpeed | options::kAssistLongJumpBuffer);
}

}  // namespace
}  // namespace deeplight
