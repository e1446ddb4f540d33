#include "flow/showMenuMobile.h"
#include "platform/ComponentRegistry.h"

#include "flow/GamePause.h"
#include "flow/zarzadca.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/system/SystemServices.h"

namespace deeplight {

void showMenuMobile::PokaMenu() {
    // Already paused (the pause menu or its options open): the pause menu must not open over the options.
    if (const zarzadca* manager = zarzadca::instance.get(); manager && manager->isPaused()) return;
    pauseGame(engine());
    // A finger needs no cursor, unlike the keyboard's pause.
    engine().system().setCursorVisible(false);
    setActive(pokazmenu, true);
}

void showMenuMobile::describe(TypeBuilder<showMenuMobile>& t) {
    t.field("pokazmenu", &showMenuMobile::pokazmenu).operation("PokaMenu", &showMenuMobile::PokaMenu);
}

}  // namespace deeplight
