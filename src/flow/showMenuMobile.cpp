#include "flow/showMenuMobile.h"
#include "platform/ComponentRegistry.h"

#include "flow/GamePause.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/system/SystemServices.h"

namespace deeplight {

void showMenuMobile::PokaMenu() {
    pauseGame(engine());
    // A finger needs no cursor, unlike the keyboard's pause.
    engine().system().setCursorVisible(false);
    setActive(pokazmenu, true);
}

void showMenuMobile::describe(TypeBuilder<showMenuMobile>& t) {
    t.field("pokazmenu", &showMenuMobile::pokazmenu).operation("PokaMenu", &showMenuMobile::PokaMenu);
}

}  // namespace deeplight
