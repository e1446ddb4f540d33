/*
 * Registers the marker component with an empty description.
 */
#include "flow/meetProtectorArchivement.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void meetProtectorArchivement::describe(TypeBuilder<meetProtectorArchivement>&) {}

}  // namespace deeplight
