/*
 * Opens the exit in a single call that changes its light, its picture and its trigger together.
 */
#include "flow/wyjscie.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight {

void wyjscie::OpenDoor() {
    setActive(openExitSwiatlo, true);
    // Picture and collider are looked up on this same object; if one is missing it is skipped and
    // the other steps still run.
    if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->sprite = openExit;
    if (auto* trigger = object().getComponent<CircleCollider>()) trigger->setEnabled(true);
}

void wyjscie::describe(TypeBuilder<wyjscie>& t) {
    t.field("openExit", &wyjscie::openExit)
        .field("openExitSwiatlo", &wyjscie::openExitSwiatlo)
        .operation("OpenDoor", &wyjscie::OpenDoor);
}

}  // namespace deeplight
