#pragma once
// The main menu's community-chat button.
#include <string>

#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class linkDiscord : public Component {
public:
    /// The game setting (content/settings.json) that holds the community chat invite.
    static constexpr const char* kLinkSetting = "communityLink";

    /// A link (https://) that replaces the game's community link for this
    /// button; empty, as the menu leaves it: the game's setting.
    std::string link;
    /// Shown for a while when the link cannot be opened (no link set, no
    /// browser, a refused address); may be none.
    ObjectRef failedNotice;
    /// How long the failure stays shown, seconds of real time.
    static constexpr double kFailedNoticeSec = 4.0;

    /// Opens the community link in the system's web browser.
    void linkuj();
    static void describe(TypeBuilder<linkDiscord>& t);

private:
    void tellFailure();
    Sequence hideFailureLater();
};

}  // namespace deeplight
