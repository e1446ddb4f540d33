#include "platform/OptionSettings.h"

#include <algorithm>

#include "platform/PreferenceStore.h"

namespace deeplight {

int clampOption(const OptionSpec& spec, int value) { return std::clamp(value, spec.minValue, spec.maxValue); }

int optionValue(const PreferenceStore& prefs, const OptionSpec& spec) {
    if (!prefs.hasKey(spec.key)) return spec.defaultValue;
    return clampOption(spec, prefs.getInt(spec.key));
}

bool optionOn(const PreferenceStore& prefs, const OptionSpec& spec) { return optionValue(prefs, spec) != spec.minValue; }

int stepOption(PreferenceStore& prefs, const OptionSpec& spec, int direction) {
    const int now = optionValue(prefs, spec);
    const int delta = direction > 0 ? spec.step : -spec.step;
    int next = now + delta;
    if (spec.wraps && next > spec.maxValue) {
        next = spec.minValue;
    } else if (spec.wraps && next < spec.minValue) {
        next = spec.maxValue;
    } else {
        next = clampOption(spec, next);
    }
    prefs.setInt(spec.key, next);
    return next;
}

float playTimeScale(const PreferenceStore& prefs) {
    constexpr float kPercent = 100.0f;
    return static_cast<float>(optionValue(prefs, options::kGameSpeed)) / kPercent;
}

int activeAssists(const PreferenceStore& prefs) {
    int bits = 0;
    if (optionValue(prefs, options::kGameSpeed) < options::kGameSpeed.maxValue) bits |= options::kAssistSpeed;
    if (optionOn(prefs, options::kNoShake)) bits |= options::kAssistNoShake;
    if (optionOn(prefs, options::kReducedFlashing)) bits |= options::kAssistReducedFlashing;
    if (optionOn(prefs, options::kLongJumpBuffer)) bits |= options::kAssistLongJumpBuffer;
    return bits;
}

}  // namespace deeplight
