#pragma once
// An achievement watcher: once its watched object (the key card) is no
// longer active in the scene (the key card is taken), it raises its flag, once.
#include "flow/AchievementWatcher.h"

namespace deeplight {

class findKeySteamArchivement : public AchievementWatcher {
public:
    static void describe(TypeBuilder<findKeySteamArchivement>& t);
};

}  // namespace deeplight
