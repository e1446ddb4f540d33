/*
 * Registers no fields of its own; the bar's behaviour comes from RegisteredBar.
 */
#include "mechanics/swimming/woda_progressbar.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void woda_progressbar::describe(TypeBuilder<woda_progressbar>&) {}

}  // namespace deeplight
