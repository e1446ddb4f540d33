/*
 * Notes the use key and the real time on enabling, then deactivates its own object on an advance
 * press in a later frame.
 */
#include "dialogue/DismissOnAdvance.h"

#include "dialogue/DialogueInput.h"
#include "platform/Engine.h"

namespace deeplight {

void DismissOnAdvance::onEnable() {
    useKey_ = savedUseKey(engine());
    enabledAtRealSec_ = engine().clock().realTime();
}

void DismissOnAdvance::frame() {
    // A time scale of 0 also holds the text open.
    if (engine().clock().realTime() == enabledAtRealSec_ || engine().clock().timeScale() == 0.0f) return;
    if (advancePressed(engine(), useKey_)) object().setActive(false);
}

}  // namespace deeplight
