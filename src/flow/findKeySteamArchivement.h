#pragma once
// An achievement watcher: once its watched object (the key card) is no
// longer active in the scene (the key card is taken), it raises its flag, once.
// Nothing else follows from the flag; nothing is stored or sent.
#include "platform/ComponentRegistry.h"

namespace deeplight {

class findKeySteamArchivement : public Component {
public:
    ObjectRef drzwi;       ///< the watched object
    bool funkcja = false;  ///< the achievement's flag

    void frame() override;
    static void describe(TypeBuilder<findKeySteamArchivement>& t);
};

}  // namespace deeplight
