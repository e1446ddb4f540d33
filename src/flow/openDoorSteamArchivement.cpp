/*
 * Registers the watcher's fields through describeFields, adding none of its own.
 */
#include "flow/openDoorSteamArchivement.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void openDoorSteamArchivement::describe(TypeBuilder<openDoorSteamArchivement>& t) { describeFields(t); }

}  // namespace deeplight
