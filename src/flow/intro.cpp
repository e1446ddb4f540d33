/*
 * Gives the opening scene two paths to the same loading scene: a timed sequence begun in start()
 * and a key check made every frame. The language default is stored before the sequence begins.
 */
#include "flow/intro.h"
#include "platform/ComponentRegistry.h"

#include "platform/PreferenceKeys.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/input/Input.h"

namespace deeplight {

void intro::start() {
    PreferenceStore& prefs = engine().prefs();
    // Tests for the key, not its value, so a language that is already stored is never overwritten
    // here.
    if (!prefs.hasKey(prefkeys::kLanguage)) {
        prefs.setInt(prefkeys::kLanguage, kDefaultLanguage);
        prefs.flush();
    }
    startSequence(play());
}

void intro::frame() {
    if (engine().input().getKeyDown(KeyCode::Space)) engine().scenes().load("preloader_do_menu");
}

Sequence intro::play() {
    co_await waitReal(kFirstPartSec);
    setActive(cos, true);
    co_await waitReal(kLastPartSec);
    engine().scenes().load("preloader_do_menu");
}

void intro::describe(TypeBuilder<intro>& t) { t.field("cos", &intro::cos); }

}  // namespace deeplight
