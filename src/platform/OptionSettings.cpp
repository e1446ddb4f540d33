/*
 * Reads and steps integer options held in the preference store. Reads go through optionValue(),
 * which clamps without writing back, so a stored value out of range stays there until stepOption()
 * replaces it.
 */
#include "platform/OptionSettings.h"

#include <algorithm>

#include "platform/PreferenceStore.h"

namespace deeplight {

int clampOption(const OptionRange& range, int value) { return std::clamp(value, range.minValue, range.maxValue); }

int optionValue(const PreferenceStore& prefs, const OptionRange& range) {
    if (!prefs.hasKey(range.key)) return range.defaultValue;
    // A key that holds a string reads as 0 here, so game speed would come out as 50, not its
    // default 100.
    return clampOption(range, prefs.getInt(range.key));
}

bool optionOn(const PreferenceStore& prefs, const OptionRange& range) { return optionValue(prefs, range) != range.minValue; }

int stepOption(PreferenceStore& prefs, const OptionRange& range, int direction) {
    const int now = optionValue(prefs, range);
    // A direction of 0 steps down too.
    const int delta = direction > 0 ? range.step : -range.step;
    int next = now + delta;
    // Window size 3 steps up to 4, past its maximum, and lands on 0; game speed does not wrap, so
    // 110 is clamped back to 100.
    if (range.wraps && next > range.maxValue) {
        next = range.minValue;
    } else if (range.wraps && next < range.minValue) {
        next = range.maxValue;
    } else {
        next = clampOption(range, next);
    }
    prefs.setInt(range.key, next);
    return next;
}

float playTimeScale(const PreferenceStore& prefs) {
    constexpr float kPercent = 100.0f;
    return static_cast<float>(optionValue(prefs, options::kGameSpeed)) / kPercent;
}

int activeAssists(const PreferenceStore& prefs) {
    int bits = 0;
    // Speed is not a switch: any value below full speed, such as 90, counts as an assist.
    if (optionValue(prefs, options::kGameSpeed) < options::kGameSpeed.maxValue) bits |= options::kAssistSpeed;
    if (optionOn(prefs, options::kNoShake)) bits |= options::kAssistNoShake;
    if (optionOn(prefs, options::kReducedFlashing)) bits |= options::kAssistReducedFlashing;
    if (optionOn(prefs, options::kLongJumpBuffer)) bits |= options::kAssistLongJumpBuffer;
    return bits;
}

}  // namespace deeplight
