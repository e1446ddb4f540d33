#include "dialogue/level100.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"

namespace deeplight {

void level100::onTriggerEnter(const Contact&) {
    setActive(swiatlo1, true);
    setActive(dialog, true);
    if (PlayerController* heroine = PlayerController::instance.get()) {
        heroine->canMove = false;
        heroine->DisableFlip();
        // Without her walking the controller no longer sets her speed, and
        // on the ground nothing else stops her: she would slide on at a
        // walking pace through the whole conversation.
        if (PhysicsBody* body = heroine->rb.get()) body->setVelocity({0.0f, body->velocity().y});
    }
    engine().log().write("dialog koncowy");
}

void level100::koncowka1() { leaveFor("koncowka1"); }
void level100::koncowka2() { leaveFor("koncowka2"); }

void level100::leaveFor(const char* scene) {
    setActive(panelKoniec, true);
    startSequence(openAfterPanel(scene));
}

Sequence level100::openAfterPanel(const char* scene) {
    co_await waitReal(kEndPanelSec);
    engine().scenes().load(scene);
}

void level100::describe(TypeBuilder<level100>& t) {
    t.field("swiatlo1", &level100::swiatlo1)
        .field("dialog", &level100::dialog)
        .field("panelKoniec", &level100::panelKoniec)
        .operation("koncowka1", &level100::koncowka1)
        .operation("koncowka2", &level100::koncowka2);
}

}  // namespace deeplight
