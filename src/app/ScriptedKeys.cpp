/*
 * Compares each hold with what was last sent for it and passes only the changes to Input.
 */
#include "app/ScriptedKeys.h"

#include "platform/input/Input.h"

namespace deeplight {

void ScriptedKeys::feed(double timeSec, Input& input) {
    for (std::size_t i = 0; i < script_.size(); ++i) {
        const KeyHold& h = script_[i];
        // A hold from 1 to 2 is down at 1.0 and up again at 2.0.
        const bool want = timeSec >= h.fromSec && timeSec < h.toSec;
        if (want != down_[i]) {
            input.setKey(h.key, want);
            down_[i] = want;
        }
    }
}

bool ScriptedKeys::finished(double timeSec) const {
    for (const KeyHold& h : script_)
        if (timeSec < h.toSec) return false;
    return true;
}

}  // namespace deeplight
