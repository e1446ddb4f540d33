#pragma once
// Showing and hiding what a reference points to, for the many components
// that switch objects the scene wires to them. A reference the scene left
// empty is a mistake of the scene; these helpers then do nothing instead of
// crashing.
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace deeplight {

/// Switches the referenced object on or off; an empty reference is ignored.
inline void setActive(const ObjectRef& ref, bool on) {
    if (SceneObject* o = ref.get()) o->setActive(on);
}

/// Whether the referenced object's own switch is on (false when empty).
inline bool isActiveSelf(const ObjectRef& ref) {
    const SceneObject* o = ref.get();
    return o && o->activeSelf();
}

/// Switches the referenced component on or off (an animator frozen in its
/// pose, a collider taken out of the world); an empty reference is ignored.
template <class T>
void setComponentEnabled(const Ref<T>& ref, bool on) {
    if (T* component = ref.get()) component->setEnabled(on);
}

}  // namespace deeplight
