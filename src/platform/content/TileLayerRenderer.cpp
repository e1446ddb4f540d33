/*
 * Answers drawing questions from the layer's stored fields without changing them: which tile a
 * cell holds, where that tile lies in the picture, and how far parallax moves the layer.
 */
#include "platform/content/TileLayerRenderer.h"

#include "platform/ComponentRegistry.h"

namespace deeplight {

void TileLayerRenderer::describe(TypeBuilder<TileLayerRenderer>& t) {
    t.field("imagePath", &TileLayerRenderer::imagePath)
        .field("tint", &TileLayerRenderer::tint)
        .field("order", &TileLayerRenderer::order)
        .field("parallax", &TileLayerRenderer::parallax)
        .field("parallaxOrigin", &TileLayerRenderer::parallaxOrigin)
        .field("repeatX", &TileLayerRenderer::repeatX)
        .field("repeatY", &TileLayerRenderer::repeatY);
}

Vec2 TileLayerRenderer::parallaxShift(Vec2 camera) const {
    // With parallax 0.5 and the camera 10 units past the origin, the layer shifts by 5; at 1 it
    // never shifts.
    return {(camera.x - parallaxOrigin.x) * (1.0f - parallax.x), (camera.y - parallaxOrigin.y) * (1.0f - parallax.y)};
}

TileCell TileLayerRenderer::at(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return {};
    const std::size_t i =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    // Guards against a cells list shorter than rows * columns.
    return i < cells.size() ? cells[i] : TileCell{};
}

void TileLayerRenderer::sourceRect(int tile, int& x, int& y, int& w, int& h) const {
    // Keeps the division and remainder below from dividing by zero.
    const int perRow = imageColumns > 0 ? imageColumns : 1;
    // Tile 5 at 4 per row is in column 1; with margin 1, width 32 and spacing 2, x is 35.
    x = marginPx + (tile % perRow) * (tileWidthPx + spacingPx);
    y = marginPx + (tile / perRow) * (tileHeightPx + spacingPx);
    w = tileWidthPx;
    h = tileHeightPx;
}

}  // namespace deeplight
