#pragma once
// The player's options that are numbers in a range: volumes, display,
// assists, the speedrun timer and the touch layout. Each is one integer of
// the preference store with a range, a step and a default; an absent or
// hand-edited value out of range reads as its default or the nearest end,
// so a damaged value never reaches the game.
#include <array>
#include <string_view>

#include "platform/PreferenceKeys.h"

namespace deeplight {

class PreferenceStore;

/// One option: its key, its range and how a button steps it.
struct OptionRange {
    std::string_view key;  ///< preference key (prefkeys::...)
    int minValue;          ///< lowest value
    int maxValue;          ///< highest value
    int step;              ///< one press of a step button
    int defaultValue;      ///< the value while nothing is stored
    bool wraps;            ///< stepping past an end goes round (switches, lists); else it stops there
};

namespace options {
inline constexpr OptionRange kMusicVolume{prefkeys::kMusicVolume, 0, 100, 10, 100, false};
inline constexpr OptionRange kEffectsVolume{prefkeys::kEffectsVolume, 0, 100, 10, 100, false};
inline constexpr OptionRange kWindowSize{prefkeys::kWindowSize, 0, 3, 1, 1, true};
inline constexpr OptionRange kVsync{prefkeys::kVsync, 0, 1, 1, 1, true};
inline constexpr OptionRange kGameSpeed{prefkeys::kGameSpeed, 50, 100, 10, 100, false};
inline constexpr OptionRange kNoShake{prefkeys::kNoShake, 0, 1, 1, 0, true};
inline constexpr OptionRange kReducedFlashing{prefkeys::kReducedFlashing, 0, 1, 1, 0, true};
inline constexpr OptionRange kLongJumpBuffer{prefkeys::kLongJumpBuffer, 0, 1, 1, 0, true};
inline constexpr OptionRange kSpeedrunTimer{prefkeys::kSpeedrunTimer, 0, 1, 1, 0, true};
inline constexpr OptionRange kTouchSize{prefkeys::kTouchSize, 50, 150, 10, 100, false};
inline constexpr OptionRange kTouchOpacity{prefkeys::kTouchOpacity, 20, 100, 10, 100, false};
inline constexpr OptionRange kTouchRaise{prefkeys::kTouchRaise, 0, 300, 50, 0, false};
inline constexpr OptionRange kTouchLeftHanded{prefkeys::kTouchLeftHanded, 0, 1, 1, 0, true};
inline constexpr OptionRange kTouchInset{prefkeys::kTouchInset, 0, 200, 50, 0, false};

/// Window sizes of the window-size option, in pixels, by index.
struct WindowSize {
    int width;
    int height;
};
inline constexpr std::array<WindowSize, 4> kWindowSizes{{{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}}};

/// The jump buffer with the longer-jump-buffer assist on, seconds (the heroine's own is 0.15 s).
inline constexpr float kLongJumpBufferSec = 0.3f;
/// How much of a flash the reduced-flashing assist keeps (alpha factor).
inline constexpr float kReducedFlashAlpha = 0.25f;

/// Which assists are on, one bit each, as a record stores them.
enum AssistBit : int {
    kAssistSpeed = 1,
    kAssistNoShake = 2,
    kAssistReducedFlashing = 4,
    kAssistLongJumpBuffer = 8,
};
}  // namespace options

/// The stored value, its default when absent, brought into the range.
int optionValue(const PreferenceStore& prefs, const OptionRange& range);
/// A switch option is on (any value but its minimum).
bool optionOn(const PreferenceStore& prefs, const OptionRange& range);
/// `value` brought into the range (no wrap).
int clampOption(const OptionRange& range, int value);
/// One step up (direction > 0) or down from the current value, wrapping or
/// stopping at the ends as the option says; stores it (no flush) and returns it.
int stepOption(PreferenceStore& prefs, const OptionRange& range, int direction);
/// The game clock's time scale while playing: the game-speed assist, 0.5-1.
float playTimeScale(const PreferenceStore& prefs);
/// The assists on now (options::AssistBit); 0 with none.
int activeAssists(const PreferenceStore& prefs);

}  // namespace deeplight
