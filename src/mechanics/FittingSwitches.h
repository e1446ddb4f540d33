#pragma once
// Small helpers of the fittings, which mostly show and hide objects that the
// level wires to them. An empty reference is a mistake of the level; these
// helpers then do nothing instead of crashing.
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace deeplight::fittings {

/// Switches the referenced object on or off; an empty reference is ignored.
inline void show(const ObjectRef& ref, bool on) {
    if (SceneObject* o = ref.get()) o->setActive(on);
}

/// Whether the referenced object is active in the scene (it and all its
/// parents switched on); false when the reference is empty or gone.
inline bool isShown(const ObjectRef& ref) {
    const SceneObject* o = ref.get();
    return o && o->activeInHierarchy();
}

/// Hides and shows again, so that a sound that plays when shown starts over.
inline void showAgain(const ObjectRef& ref) {
    show(ref, false);
    show(ref, true);
}

}  // namespace deeplight::fittings
