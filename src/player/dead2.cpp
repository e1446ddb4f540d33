/*
 * Raises the death flag on the shared heroine instance whatever the contact is; without an
 * instance nothing happens.
 */
#include "player/dead2.h"
#include "platform/ComponentRegistry.h"

#include "player/PlayerController.h"

namespace deeplight {

void dead2::onTriggerEnter(const Contact&) {
    if (PlayerController* heroine = PlayerController::instance.get()) heroine->death = true;
}

}  // namespace deeplight
