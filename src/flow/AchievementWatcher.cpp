#include "flow/AchievementWatcher.h"
#include "platform/ComponentRegistry.h"

#include "platform/SceneObject.h"

namespace deeplight {

void AchievementWatcher::frame() {
    if (funkcja) return;
    // A watched object that was removed counts as gone too.
    const SceneObject* watched = drzwi.get();
    if (!watched || !watched->activeInHierarchy()) funkcja = true;
}

}  // namespace deeplight
