#include "flow/linkDiscord.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/GameSettings.h"
#include "platform/system/SystemServices.h"

namespace deeplight {

void linkDiscord::linkuj() {
    // The link has one home, the game's settings, so the menu and any other
    // button cannot drift apart; a scene sets `link` only to send elsewhere.
    const std::string url = link.empty() ? engine().settings().getString(kLinkSetting) : link;
    if (url.empty()) {
        engine().log().write(std::string("community link: ") + GameSettings::kFileName + " sets no \"" + kLinkSetting +
                             "\"");
        tellFailure();
        return;
    }
    if (!engine().system().openLink(url)) tellFailure();  // it refuses anything but an https:// link
}

void linkDiscord::tellFailure() {
    if (!failedNotice.get()) return;
    stopAllSequences();
    setActive(failedNotice, true);
    startSequence(hideFailureLater());
}

Sequence linkDiscord::hideFailureLater() {
    co_await waitReal(kFailedNoticeSec);
    setActive(failedNotice, false);
}

void linkDiscord::describe(TypeBuilder<linkDiscord>& t) {
    t.field("link", &linkDiscord::link).field("failedNotice", &linkDiscord::failedNotice).operation("linkuj", &linkDiscord::linkuj);
}

}  // namespace deeplight
