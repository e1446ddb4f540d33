#pragma once
// An achievement watcher: once its watched object (the door) is no
// longer active in the scene (the door is opened), it raises its flag, once.
#include "flow/AchievementWatcher.h"

namespace deeplight {

class openDoorSteamArchivement : public AchievementWatcher {
public:
    static void describe(TypeBuilder<openDoorSteamArchivement>& t);
};

}  // namespace deeplight
