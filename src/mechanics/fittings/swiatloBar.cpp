/*
 * Describes no fields of its own, since the bar's behaviour comes from RegisteredBar.
 */
#include "mechanics/fittings/swiatloBar.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void swiatloBar::describe(TypeBuilder<swiatloBar>&) {}

}  // namespace deeplight
