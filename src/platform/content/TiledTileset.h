#pragma once
// A Tiled tileset (.tsj file or embedded in a map): the picture's layout, the
// physics layer and tag its tiles give the terrain, and tile collision shapes.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"

namespace deeplight {

class ContentFiles;
class ContentPaths;

/// A collision shape of one tile, in the tile picture's pixels (y down).
struct TileShape {
    bool isBox = false;        ///< axis-aligned box (center, size); else a polygon
    Vec2 center{0, 0};         ///< box center, pixels
    Vec2 size{0, 0};           ///< box size, pixels
    std::vector<Vec2> points;  ///< polygon outline, pixels
};

/// What the tileset says about one tile beyond its picture.
struct TiledTile {
    std::string imagePath;          ///< an image collection's tile: its own picture, relative to content/
    int imageWidth = 0;             ///< that picture's size, pixels
    int imageHeight = 0;
    bool solid = true;              ///< false: the tile never collides ("solid" property)
    bool customShape = false;       ///< shapes come from the tile's collision editor
    std::vector<TileShape> shapes;  ///< when customShape (may be empty: no collision)
};

class TiledTileset {
public:
    /// Polygon vertices used for a tile's ellipse (Box2D's polygon limit).
    static constexpr int kEllipseVertices = 8;
    /// Largest tile number accepted: gids carry 28 bits.
    static constexpr long long kMaxTiles = 1 << 24;

    /// Reads a tileset from its JSON; `file` is where it lives (the map for an
    /// embedded one) so that its picture's path resolves; the picture must
    /// exist. False with a message.
    bool read(const nlohmann::json& j, const std::filesystem::path& file, const ContentPaths& paths,
              const ContentFiles& files, std::string& what);

    std::string shownFile;     ///< where it was read from, for messages
    std::string name;          ///< its name in Tiled
    int firstGid = 1;          ///< first global tile id in the map using it
    int tileCount = 0;         ///< tiles in it
    int columns = 0;           ///< tiles per row of the picture
    int tileWidth = 0;         ///< pixels
    int tileHeight = 0;        ///< pixels
    int margin = 0;            ///< pixels around the tiles in the picture
    int spacing = 0;           ///< pixels between tiles
    std::string imagePath;     ///< picture, relative to content/ ("" for an image collection)
    std::string physicsLayer;  ///< "layer" property: the terrain's physics layer ("" = decoration)
    std::string tag;           ///< "tag" property: the terrain object's tag

    /// The tile's extra data, or nullptr for a plain tile.
    const TiledTile* tile(int local) const;
    /// Whether tile number `local` exists: any below the count of a tileset
    /// of one picture; in an image collection, a tile with its own picture
    /// (whose numbers may skip those of removed tiles).
    bool holds(int local) const;
    bool isImageCollection() const { return imagePath.empty(); }
    /// Whether a tile of this tileset collides at all (before the layer's say).
    bool tileCollides(int local) const;
    /// Whether a tile's collision is exactly its whole cell (it can merge).
    bool tileIsFullBox(int local) const;

private:
    bool readTiles(const nlohmann::json& j, const std::filesystem::path& file, const ContentPaths& paths,
                   const ContentFiles& files, std::string& what);
    /// The "image" of `owner` (the tileset or one tile) as a content path
    /// into `out`, checked to exist; "" when it has none.
    static bool readPicture(const nlohmann::json& owner, const std::filesystem::path& file, const ContentPaths& paths,
                            const ContentFiles& files, std::string& out, std::string& what);
    std::unordered_map<int, TiledTile> tiles_;
};

}  // namespace deeplight
