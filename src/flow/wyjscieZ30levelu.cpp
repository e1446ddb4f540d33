/*
 * Stores the next level before requesting the load, so the number is in place when the scene
 * changes.
 */
#include "flow/wyjscieZ30levelu.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"

namespace deeplight {

void wyjscieZ30levelu::start() {
    engine().prefs().setInt(prefkeys::kLevel, kNextLevel);
    engine().scenes().load("preloader_uniwersal");
}

}  // namespace deeplight
