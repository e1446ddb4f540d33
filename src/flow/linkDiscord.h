#pragma once
// The main menu's community-chat button.
#include <string>

#include "platform/ComponentRegistry.h"

namespace deeplight {

class linkDiscord : public Component {
public:
    /// The community chat invite link (an https:// address), set in the menu scene.
    std::string link;

    /// Opens `link` in the system's web browser.
    void linkuj();
    static void describe(TypeBuilder<linkDiscord>& t);
};

}  // namespace deeplight
