#pragma once
// Small helpers of the fittings, beside the shared ones of
// platform/RefSwitches.h. An empty reference is a mistake of the level; these
// helpers then do nothing instead of crashing.
#include "platform/Ref.h"
#include "platform/RefSwitches.h"
#include "platform/SceneObject.h"

namespace deeplight::fittings {

/// Whether the referenced object is active in the scene (it and all its
/// parents switched on); false when the reference is empty or gone.
inline bool isShown(const ObjectRef& ref) {
    const SceneObject* o = ref.get();
    return o && o->activeInHierarchy();
}

/// Hides and shows again, so that a sound that plays when shown starts over.
inline void showAgain(const ObjectRef& ref) {
    setActive(ref, false);
    setActive(ref, true);
}

}  // namespace deeplight::fittings
