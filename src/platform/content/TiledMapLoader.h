#pragma once
// Levels: Tiled maps (content/levels/NAME.tmj) with .tsj tilesets and .tj
// object templates. Tile layers become drawing data and terrain; object
// layers place templates. docs/content-formats.md describes the rules.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"

namespace deeplight {

class ContentLibrary;
class ObjectBuilder;
class Scene;
class SceneObject;
class TiledMap;
class TiledObjectPlacer;
class TiledTerrainBuilder;
class TiledProperties;
class TileLayerRenderer;
struct ContentSpot;

class TiledMapLoader {
public:
    /// Largest map accepted, in cells.
    static constexpr long long kMaxCells = 1 << 22;
    /// Deepest nesting of group layers.
    static constexpr int kMaxGroupDepth = 32;

    explicit TiledMapLoader(ContentLibrary& content) : content_(content) {}

    /// Reads the map and builds it into `scene`; false with one message.
    bool loadFile(Scene& scene, const std::filesystem::path& file, std::string& error);
    /// The same from text in memory; `file` places it (its tilesets and
    /// templates are looked up next to it).
    bool loadText(Scene& scene, std::string_view text, const std::filesystem::path& file, std::string& error);
    /// Terrain pieces of the last load (the benchmark reports it).
    std::size_t terrainPieces() const { return terrainPieces_; }

private:
    struct LayerWalk {
        TiledTerrainBuilder& terrain;
        TiledObjectPlacer& objects;
        ObjectBuilder& builder;
        int drawOrder = 0;
        Vec2 parallax{1, 1};  ///< the group layers' parallax so far (Tiled multiplies them down the tree)
        int images = 0;       ///< image layers so far
    };
    bool loadDocument(Scene& scene, const nlohmann::json& doc, const std::filesystem::path& file, std::string& error);
    /// The layer's own content once its object is made: tiles, a picture, objects or the layers of a group.
    bool buildContent(const std::string& type, const nlohmann::json& layer, SceneObject& o, const TiledProperties& props,
                      const ContentSpot& spot, float alpha, int depth, LayerWalk& walk, const TiledMap& map,
                      std::string& error);
    /// An image layer: its picture as a one-cell tile layer, repeated and scrolled as Tiled shows it.
    bool buildImageLayer(const nlohmann::json& layer, SceneObject& o, LayerWalk& walk, float alpha, const TiledMap& map,
                         std::string& error);
    static void setParallax(TileLayerRenderer& r, const LayerWalk& walk, const TiledMap& map);
    /// Width and height of a PNG from its header; false when the file is missing or not a PNG.
    static bool pictureSize(const std::filesystem::path& file, int& width, int& height);
    /// Image layers draw behind the tile layers unless their "order" property says otherwise.
    static constexpr int kFirstImageOrder = -100;
    static constexpr std::uint32_t kMaxImagePx = 16384;
    bool readHeader(const nlohmann::json& doc, TiledMap& map, std::string& baseScene, std::string& what);
    bool readTilesets(const nlohmann::json& doc, TiledMap& map, std::string& what);
    bool walkLayers(const nlohmann::json& layers, SceneObject* parent, float opacity, int depth, LayerWalk& walk,
                    const TiledMap& map, std::string& error);
    bool buildLayer(const nlohmann::json& layer, SceneObject* parent, float opacity, int depth, LayerWalk& walk,
                    const TiledMap& map, std::string& error);

    ContentLibrary& content_;
    std::shared_ptr<const nlohmann::json> keptDoc_;  // the map being loaded from the content files, if so
    std::size_t terrainPieces_ = 0;
};

}  // namespace deeplight
