/*
 * Closes the pause menu by deactivating its own object, then resumes the game and hides the
 * cursor, as one registered operation.
 */
#include "flow/menuwgrze.h"
#include "platform/ComponentRegistry.h"

#include "flow/GamePause.h"
#include "platform/Engine.h"
#include "platform/system/SystemServices.h"

namespace deeplight {

void menuwgrze::closemenu() {
    object().setActive(false);
    resumeGame(engine());
    engine().system().setCursorVisible(false);
}

void menuwgrze::describe(TypeBuilder<menuwgrze>& t) { t.operation("closemenu", &menuwgrze::closemenu); }

}  // namespace deeplight
