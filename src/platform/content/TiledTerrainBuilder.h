#pragma once
// A tile layer of a level: its drawing data (one TileLayerRenderer per
// tileset used) and its terrain (one TerrainCollider, so one static body, per
// physics layer and tag; whole-cell tiles merged into few boxes, custom tile
// shapes added as they are).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"
#include "platform/content/ObjectBuilder.h"

namespace deeplight {

class SceneObject;
class TiledMap;
class TiledTileset;
class TileLayerRenderer;

class TiledTerrainBuilder {
public:
    TiledTerrainBuilder(const TiledMap& map, ObjectBuilder& builder, const LayerLookup& layers)
        : map_(map), builder_(builder), layers_(layers) {}

    /// Builds the layer's drawing data and terrain on and under `layerObject`.
    /// `drawOrder` ranks it among the map's layers, `opacity` includes its groups'.
    bool build(const nlohmann::json& layer, SceneObject& layerObject, int drawOrder, float opacity, std::string& error);
    /// Terrain pieces made so far (tests and the benchmark read it).
    std::size_t pieceCount() const { return pieces_; }

private:
    /// The solid tiles of one physics layer and tag in one tile layer.
    struct Group {
        std::string physicsLayer;
        std::string tag;
        std::vector<std::uint8_t> mergeable;       ///< cells whose whole cell collides
        std::vector<std::pair<Vec2, Vec2>> boxes;  ///< other tiles' boxes: center and size (world units)
        std::vector<std::vector<Vec2>> polygons;   ///< other tiles' outlines (world units)
    };
    bool decode(const nlohmann::json& layer, int columns, int rows, std::vector<std::uint32_t>& gids,
                std::string& what);
    /// A tile's size as drawn, pixels: its own picture's in an image collection.
    static Vec2 drawnSizePx(const TiledTileset& set, int local);
    /// Gives the renderer the picture of an image collection's tile, once.
    void addPicture(const TiledTileset& set, int local, TileLayerRenderer& renderer) const;
    void addTileShapes(const TiledTileset& set, int local, std::uint32_t raw, int column, int row, Group& out) const;
    bool makeTerrain(Group& group, const std::string& layerName, int columns, SceneObject& layerObject, bool several,
                     std::string& error);

    const TiledMap& map_;
    ObjectBuilder& builder_;
    const LayerLookup& layers_;
    std::size_t pieces_ = 0;
};

}  // namespace deeplight
