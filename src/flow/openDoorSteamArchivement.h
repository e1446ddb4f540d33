#pragma once
// An achievement watcher: once its watched object (the door) is no
// longer active in the scene (the door is opened), it raises its flag, once.
// Nothing else follows from the flag; nothing is stored or sent.
#include "platform/ComponentRegistry.h"

namespace deeplight {

class openDoorSteamArchivement : public Component {
public:
    ObjectRef drzwi;       ///< the watched object
    bool funkcja = false;  ///< the achievement's flag

    void frame() override;
    static void describe(TypeBuilder<openDoorSteamArchivement>& t);
};

}  // namespace deeplight
