#include "flow/meetProtectorArchivement.h"

namespace deeplight {

void meetProtectorArchivement::describe(TypeBuilder<meetProtectorArchivement>&) {}

}  // namespace deeplight
