#pragma once
// What the level loader knows of the map being read: its size, units and
// tilesets. Tiled measures in pixels with y down; the game in world units
// (kDefaultPixelsPerUnit pixels each unless the map says otherwise) with y
// up, the map's bottom-left corner at the origin.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/content/TiledTileset.h"

namespace deeplight {

class TiledMap {
public:
    static constexpr float kDefaultPixelsPerUnit = 32.0f;
    /// Flip bits of a global tile id; the rest (after masking them) is the id.
    static constexpr std::uint32_t kFlipHorizontalBit = 0x80000000u;
    static constexpr std::uint32_t kFlipVerticalBit = 0x40000000u;
    static constexpr std::uint32_t kFlipDiagonalBit = 0x20000000u;
    static constexpr std::uint32_t kRotateHexBit = 0x10000000u;  ///< hexagonal maps only; masked off
    static constexpr std::uint32_t kGidMask = 0x0fffffffu;

    std::filesystem::path file;  ///< the .tmj or .tmx
    std::string shownFile;       ///< as messages show it
    int columns = 0;             ///< map width in tiles
    int rows = 0;                ///< map height in tiles
    int tileWidth = 0;           ///< cell width, pixels
    int tileHeight = 0;          ///< cell height, pixels
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    std::vector<TiledTileset> tilesets;  ///< sorted by firstGid
    Vec2 parallaxOriginPx{0, 0};         ///< the map's parallax origin, pixels from its top-left corner

    /// Rotates a pixel offset by `degrees` clockwise on screen (Tiled's sense, y down).
    static Vec2 rotateOnScreen(Vec2 offsetPx, float degrees);

    float heightPx() const { return float(rows) * float(tileHeight); }
    /// One cell of the map, world units.
    Vec2 cellSize() const { return Vec2(float(tileWidth), float(tileHeight)) / pixelsPerUnit; }
    /// A map pixel position as a world position (y flipped).
    Vec2 toWorld(Vec2 px) const { return {px.x / pixelsPerUnit, (heightPx() - px.y) / pixelsPerUnit}; }
    /// A pixel offset (y down) as a world offset (y up).
    Vec2 offsetToWorld(Vec2 px) const { return {px.x / pixelsPerUnit, -px.y / pixelsPerUnit}; }
    /// The tileset holding global tile id `gid` (flip bits already masked),
    /// and the tile's number in it; nullptr when no tileset has it.
    const TiledTileset* tilesetOf(std::uint32_t gid, int& local, std::size_t* index = nullptr) const;
};

}  // namespace deeplight
