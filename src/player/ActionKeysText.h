#pragma once
// A text of the controls screen that lists the keys and pad controls of one
// action of the input map ("A / D, ← / →  [D-pad, L stick]"), so the screen
// shows what the game really reads, saved bindings included.
#include <span>
#include <string>

#include "platform/ComponentDecl.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadGlyphs.h"

namespace deeplight {

struct InputAction;

class ActionKeysText : public Component {
public:
    std::string action;     ///< the input map's action ("Horizontal", "menu", ...)
    bool keys = true;       ///< list its keyboard keys
    bool pad = true;        ///< list its pad buttons and stick, in brackets
    bool positiveFirst = false;  ///< pairs as "up / down" ("W / S") instead of "left / right" ("A / D")

    /// Fills the text on this object (again every frame: bindings change while the screen is open).
    void start() override;
    void frame() override;

    /// The text for an action: keys (pairs "negative / positive" for an axis), then the pad in brackets.
    static std::string describeAction(const InputAction& action, std::span<const KeyCode> liveKeys, bool withKeys,
                                      bool withPad, bool positiveFirst = false, PadFamily family = PadFamily::Generic);
    /// A key as the screen shows it: arrows as arrows, "Ctrl", "Shift", else its enumeration name.
    static std::string displayKey(KeyCode key);
    /// A pad control as the screen shows it ("A", "Start", "D-pad ↑"); with a
    /// pad family, the marks printed on that pad ("×", "L1").
    static std::string displayPad(GamepadButton button, PadFamily family = PadFamily::Generic);

    static void describe(TypeBuilder<ActionKeysText>& t);

private:
    void refresh();
};

}  // namespace deeplight
