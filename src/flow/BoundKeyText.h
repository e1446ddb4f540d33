#pragma once
// Makes a prompt such as "Press Space" name the key the player really
// bound: put on the object of the prompt's nine language texts (children
// "en" … "ko"). Each time it is shown, when the action's key is not its
// default or a pad is connected, every language's text is written from the
// PO text `message` with "{key}" replaced by the key's name, and the pad's
// button mark after a slash while a pad is connected ("Press K / ×").
#include <string>

#include "platform/ComponentDecl.h"

namespace deeplight {

class BoundKeyText : public Component {
public:
    std::string action = "jump";  ///< the remappable action ("jump", "dash", ...)
    std::string message;          ///< the PO id of the text with "{key}" ("prompt/press")

    void onEnable() override;
    /// `message` with its "{key}" replaced by `key` (the text as it is without one).
    static std::string withKey(std::string message, std::string_view key);
    static void describe(TypeBuilder<BoundKeyText>& t);
};

}  // namespace deeplight
