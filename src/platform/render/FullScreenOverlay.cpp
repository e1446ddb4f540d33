/*
 * Declares the overlay's three data fields and a SetOpacity operation, which stores its value as
 * given; drawnColor() does the clamping.
 */
#include "platform/render/FullScreenOverlay.h"

#include "platform/ComponentRegistry.h"

namespace deeplight {

void FullScreenOverlay::describe(TypeBuilder<FullScreenOverlay>& t) {
    t.field("color", &FullScreenOverlay::color)
        .field("opacity", &FullScreenOverlay::opacity)
        .field("sortingOrder", &FullScreenOverlay::sortingOrder)
        .operation("SetOpacity", &FullScreenOverlay::setOpacity);
}

}  // namespace deeplight
