#pragma once
// A scripted keyboard: keys pressed and let go at set times, fed to the input
// like a real device. The built-in demo plays itself with one (--autoplay);
// recording that run gives a replay.
#include <span>
#include <vector>

#include "platform/input/KeyCode.h"

namespace deeplight {

class Input;

/// Hold `key` from `fromSec` to `toSec` of the run's real time.
struct KeyHold {
    KeyCode key = KeyCode::None;
    double fromSec = 0.0;
    double toSec = 0.0;
};

class ScriptedKeys {
public:
    explicit ScriptedKeys(std::span<const KeyHold> script) : script_(script.begin(), script.end()) {}
    /// Feeds the changes due by `timeSec` (the start of the coming frame).
    void feed(double timeSec, Input& input);
    /// Every hold has ended.
    bool finished(double timeSec) const;

private:
    std::vector<KeyHold> script_;
    std::vector<bool> down_ = std::vector<bool>(script_.size(), false);
};

}  // namespace deeplight
