/*
 * Lets a note be read in two steps: a "Player" entry shows the prompt, then the use action swaps
 * the prompt for the dialog. The prompt's own active state is the only record that reading is
 * allowed.
 */
#include "dialogue/papier.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/RefSwitches.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void papier::frame() {
    const SceneObject* prompt = pytajnik.get();
    if (engine().virtualInput().buttonDown(kUseAction) && prompt && prompt->activeInHierarchy()) {
        setActive(dialog, true);
        // Hiding the prompt also shuts this branch, so further presses do nothing until the prompt
        // is shown again.
        setActive(pytajnik, false);
    }
}

void papier::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == "Player") setActive(pytajnik, true);
}

void papier::onTriggerExit(const Contact&) {
    setActive(dialog, false);
    setActive(pytajnik, false);
}

void papier::describe(TypeBuilder<papier>& t) { t.field("dialog", &papier::dialog).field("pytajnik", &papier::pytajnik); }

}  // namespace deeplight
