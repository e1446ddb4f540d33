#pragma once
// An achievement watcher: once its watched object is no longer active in the
// scene, it raises its flag, once. Nothing else follows from the flag; nothing
// is stored or sent. The levels place its named kinds
// (findKeySteamArchivement, openDoorSteamArchivement), which differ only in
// what they watch.
#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/Ref.h"

namespace deeplight {

class AchievementWatcher : public Component {
public:
    ObjectRef drzwi;       ///< the watched object
    bool funkcja = false;  ///< the achievement's flag

    void frame() override;

protected:
    /// Declares the watcher's fields for one named kind.
    template <class Kind>
    static void describeFields(TypeBuilder<Kind>& t) {
        t.field("drzwi", static_cast<ObjectRef Kind::*>(&AchievementWatcher::drzwi))
            .field("funkcja", static_cast<bool Kind::*>(&AchievementWatcher::funkcja));
    }
};

}  // namespace deeplight
