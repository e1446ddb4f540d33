#include "flow/findKeySteamArchivement.h"

#include "platform/SceneObject.h"

namespace deeplight {

void findKeySteamArchivement::frame() {
    if (funkcja) return;
    // A watched object that was removed counts as gone too.
    const SceneObject* watched = drzwi.get();
    if (!watched || !watched->activeInHierarchy()) funkcja = true;
}

void findKeySteamArchivement::describe(TypeBuilder<findKeySteamArchivement>& t) {
    t.field("drzwi", &findKeySteamArchivement::drzwi).field("funkcja", &findKeySteamArchivement::funkcja);
}

}  // namespace deeplight
