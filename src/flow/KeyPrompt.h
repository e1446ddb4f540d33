#pragma once
// A prompt that leads on when its key is pressed: while its object is shown,
// the key asks the target object for a named operation. The level exit's
// "Press Space" prompt runs `NastepnyLevel` with it.
#include <string>

#include "platform/ComponentDecl.h"

namespace deeplight {

class KeyPrompt : public Component {
public:
    std::string key = "Space";  ///< key name as the input system spells it ("Space", "Return")
    std::string action;         ///< an input-map action instead of the key ("Jump": its bound key and pad button); "" the key
    ObjectRef target;           ///< the object asked; none asks this prompt's own object
    std::string operation;      ///< the operation asked for ("NastepnyLevel")

    /// Asks once per press, only while the prompt is shown.
    void frame() override;
    static void describe(TypeBuilder<KeyPrompt>& t);
};

}  // namespace deeplight
