#pragma once
// The three respawn slots a heroine's controller holds (checkpoint1 to
// checkpoint3): a slot counts as reached while its object is active in the
// scene. Shared by the level heroine and the menu's heroine.
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace deeplight {

/// The slot's object (1 to 3); none for any other number.
inline ObjectRef respawnSlot(int slot, const ObjectRef& s1, const ObjectRef& s2, const ObjectRef& s3) {
    switch (slot) {
        case 1: return s1;
        case 2: return s2;
        case 3: return s3;
        default: return {};
    }
}

/// The highest-numbered slot whose object is active in the scene; 0 for none.
inline int highestReachedRespawnSlot(const ObjectRef& s1, const ObjectRef& s2, const ObjectRef& s3) {
    for (int slot = 3; slot >= 1; --slot) {
        const SceneObject* o = respawnSlot(slot, s1, s2, s3).get();
        if (o && o->activeInHierarchy()) return slot;
    }
    return 0;
}

}  // namespace deeplight
