/*
 * Switches its own object off at start when the stored level is 0; it never switches it on.
 */
#include "flow/menuglowne_kontynuuj.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"

namespace deeplight {

void menuglowne_kontynuuj::start() {
    if (engine().prefs().getInt(prefkeys::kLevel) == 0) object().setActive(false);
}

}  // namespace deeplight
