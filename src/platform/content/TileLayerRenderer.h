#pragma once
// Drawing data of one tile layer of a level (the tiles of one tileset): a
// grid of tile numbers with their flips, for the front end to draw. Plain
// data: it does nothing by itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace deeplight {

template <class C>
class TypeBuilder;

/// One cell of the grid.
struct TileCell {
    std::int32_t tile = -1;  ///< tile number in the tileset picture (left to right, top to bottom); -1 empty
    std::uint8_t flips = 0;  ///< TileLayerRenderer::kFlip* bits, applied diagonal first, then horizontal, then vertical
    bool operator==(const TileCell&) const = default;
};

/// An image collection's tile: its own picture, drawn whole.
struct TilePicture {
    std::string path;    ///< relative to content/; "" for a number no tile has
    Vec2 size{1, 1};     ///< drawn size, world units, rising from its cell's bottom-left corner
};

class TileLayerRenderer : public Component {
public:
    static constexpr std::uint8_t kFlipHorizontal = 1;  ///< mirrored left-right
    static constexpr std::uint8_t kFlipVertical = 2;    ///< mirrored top-bottom
    static constexpr std::uint8_t kFlipDiagonal = 4;    ///< mirrored about the top-left to bottom-right diagonal

    static void describe(TypeBuilder<TileLayerRenderer>& t);

    std::string imagePath;  ///< tileset picture, relative to content/ ("levels/tiles.png")
    int imageColumns = 1;   ///< tiles per row of the picture
    int tileWidthPx = 32;   ///< one tile in the picture, pixels
    int tileHeightPx = 32;  ///< one tile in the picture, pixels
    int marginPx = 0;       ///< picture border around the tiles, pixels
    int spacingPx = 0;      ///< gap between tiles in the picture, pixels
    int columns = 0;        ///< grid width in cells
    int rows = 0;           ///< grid height in cells
    Vec2 topLeft{0, 0};     ///< top-left corner of the grid, relative to the object, world units
    Vec2 cellSize{1, 1};    ///< one cell, world units (y up: row r spans topLeft.y - (r+1)*h .. topLeft.y - r*h)
    Vec2 tileSize{1, 1};    ///< one drawn tile, world units; a larger tile rises above its cell's bottom-left corner
    Color tint;             ///< multiplied into the picture; the layer's opacity is its alpha
    int order = 0;          ///< drawing order among the level's layers (higher in front)
    Vec2 parallax{1, 1};    ///< how far the layer moves with the camera: 1 with the world, 0 fixed on the screen
    Vec2 parallaxOrigin{0, 0};  ///< camera position, world units, at which a parallax layer sits where it is placed
    bool repeatX = false;   ///< the grid repeats left and right without end (a backdrop)
    bool repeatY = false;   ///< the grid repeats up and down without end
    std::vector<TileCell> cells;  ///< rows * columns, row 0 at the top
    /// By tile number, for a tileset that is a collection of pictures
    /// (imagePath then empty); empty for a tileset of one picture.
    std::vector<TilePicture> pictures;

    /// The cell at (column, row); an empty cell outside the grid.
    TileCell at(int column, int row) const;
    /// How far the layer is drawn from where it is placed when the camera is at `camera` (world units).
    Vec2 parallaxShift(Vec2 camera) const;
    /// Source rectangle of a tile in the picture, pixels: x, y, width, height.
    void sourceRect(int tile, int& x, int& y, int& w, int& h) const;
};

}  // namespace deeplight
