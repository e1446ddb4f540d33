/*
 * Adds no behaviour of its own to the base watcher and registers its fields through
 * describeFields.
 */
#include "flow/findKeySteamArchivement.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void findKeySteamArchivement::describe(TypeBuilder<findKeySteamArchivement>& t) { describeFields(t); }

}  // namespace deeplight
