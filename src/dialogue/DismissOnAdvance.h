#pragma once
// Closes the text it sits on (a terminal's screen) when the player presses an
// advance input (a click or touch, Z, "Fire1", the saved "use" key, a pad's
// A), so a terminal read once does not stay on screen for the rest of the
// level. The press that opened it does not also close it.
#include "platform/ComponentDecl.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class DismissOnAdvance : public Component {
public:
    void onEnable() override;
    void frame() override;

private:
    KeyCode useKey_ = KeyCode::Z;
    double enabledAtRealSec_ = -1.0;
};

}  // namespace deeplight
