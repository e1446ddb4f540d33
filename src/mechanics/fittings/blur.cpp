/*
 * Describes a marker component that has no fields to register.
 */
#include "mechanics/fittings/blur.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void blur::describe(TypeBuilder<blur>&) {}

}  // namespace deeplight
