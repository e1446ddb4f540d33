#pragma once
// The main menu's community-chat button.
#include <string>

#include "platform/ComponentDecl.h"

namespace deeplight {

class linkDiscord : public Component {
public:
    /// The game setting (content/settings.json) that holds the community chat invite.
    static constexpr const char* kLinkSetting = "communityLink";

    /// A link (https://) that replaces the game's community link for this
    /// button; empty, as the menu leaves it: the game's setting.
    std::string link;

    /// Opens the community link in the system's web browser.
    void linkuj();
    static void describe(TypeBuilder<linkDiscord>& t);
};

}  // namespace deeplight
