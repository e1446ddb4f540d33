/*
 * Queues the object's own removal at start, so nothing else has to clean it up.
 */
#include "player/_fight_destroy.h"
#include "platform/ComponentRegistry.h"

#include "platform/Scene.h"

namespace deeplight {

void _fight_destroy::start() { scene().remove(object(), kLifeSec); }

}  // namespace deeplight
