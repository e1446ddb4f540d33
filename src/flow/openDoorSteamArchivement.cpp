#include "flow/openDoorSteamArchivement.h"

#include "platform/SceneObject.h"

namespace deeplight {

void openDoorSteamArchivement::frame() {
    if (funkcja) return;
    // A watched object that was removed counts as gone too.
    const SceneObject* watched = drzwi.get();
    if (!watched || !watched->activeInHierarchy()) funkcja = true;
}

void openDoorSteamArchivement::describe(TypeBuilder<openDoorSteamArchivement>& t) {
    t.field("drzwi", &openDoorSteamArchivement::drzwi).field("funkcja", &openDoorSteamArchivement::funkcja);
}

}  // namespace deeplight
