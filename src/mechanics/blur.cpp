/*
 * Describes a component that has no fields to register.
 */
#include "mechanics/blur.h"

namespace deeplight {

void blur::describe(TypeBuilder<blur>&) {}

}  // namespace deeplight
