/*
 * Scans the key list in order on frames with a new press and logs one name.
 */
#include "player/keys.h"
#include "platform/ComponentRegistry.h"

#include <string>

#include "platform/Engine.h"
#include "platform/input/Input.h"

namespace deeplight {

keys::keys() : keyCodes(allKeyCodes().begin(), allKeyCodes().end()) {}

void keys::frame() {
    const Input& input = engine().input();
    if (!input.anyKeyDown()) return;
    for (KeyCode key : keyCodes) {
        // Tests held keys, so one held from earlier is logged instead of the new press if it comes
        // first.
        if (input.getKey(key)) {
            engine().log().write("KeyCode down: " + std::string(keyName(key)));
            return;
        }
    }
}

}  // namespace deeplight
