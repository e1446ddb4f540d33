/*
 * Declares a sprite's own fields after the drawing-order and material ones it shares with other
 * renderers. Opacity has no field of its own: SetOpacity writes color's alpha.
 */
#include "platform/render/SpriteRenderer.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    describeRenderer(t);
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)

        .operation("SetOpacity", &SpriteRenderer::setOpacity);
}

}  // namespace deeplight
