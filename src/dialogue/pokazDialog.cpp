/*
 * Opens a terminal on the use action and counts it once. Trigger contacts only switch the prompt,
 * and the frame step reads that prompt's active state to decide whether a press counts. The same
 * step then watches the dialog itself and, through the latch funkcja, raises the stored counter.
 */
#include "dialogue/pokazDialog.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/PreferenceCounter.h"
#include "platform/PreferenceStore.h"
#include "platform/RefSwitches.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void pokazDialog::frame() {
    const SceneObject* prompt = pytajnik.get();
    if (engine().virtualInput().buttonDown(kUseAction) && prompt && prompt->activeInHierarchy()) {
        setActive(dialog, true);
        setActive(pytajnik, false);
    }
    const SceneObject* shown = dialog.get();
    // Looks at the dialog, not at the key press, so an opening by other code counts too.
    if (!funkcja && shown && shown->activeInHierarchy()) {
        funkcja = true;
        bakterie_licz = incrementCounter(engine().prefs(), kCounterKey);
    }
}

void pokazDialog::onTriggerEnter(const Contact& contact) {
    if (contact.otherTag == "Player") setActive(pytajnik, true);
}

// Leaves the dialog alone: walking away after reading does not close it here.
void pokazDialog::onTriggerExit(const Contact&) { setActive(pytajnik, false); }

void pokazDialog::describe(TypeBuilder<pokazDialog>& t) {
    t.field("dialog", &pokazDialog::dialog)
        .field("pytajnik", &pokazDialog::pytajnik)
        .field("funkcja", &pokazDialog::funkcja)
        .field("bakterie_licz", &pokazDialog::bakterie_licz);
}

}  // namespace deeplight
