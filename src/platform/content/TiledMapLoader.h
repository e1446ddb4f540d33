#pragma once
// Levels: Tiled maps (content/levels/NAME.tmj) with .tsj tilesets and .tj
// object templates. Tile layers become drawing data and terrain; object
// layers place templates. docs/content-formats.md describes the rules.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace deeplight {

class ContentLibrary;
class ObjectBuilder;
class Scene;
class SceneObject;
class TiledMap;
class TiledObjectPlacer;
class TiledTerrainBuilder;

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
    };
    bool loadDocument(Scene& scene, const nlohmann::json& doc, const std::filesystem::path& file, std::string& error);
    bool readHeader(const nlohmann::json& doc, TiledMap& map, std::string& baseScene, std::string& what);
    bool readTilesets(const nlohmann::json& doc, TiledMap& map, std::string& what);
    bool walkLayers(const nlohmann::json& layers, SceneObject* parent, float opacity, int depth, LayerWalk& walk,
                    const TiledMap& map, std::string& error);
    bool buildLayer(const nlohmann::json& layer, SceneObject* parent, float opacity, int depth, LayerWalk& walk,
                    const TiledMap& map, std::string& error);

    ContentLibrary& content_;
    std::size_t terrainPieces_ = 0;
};

}  // namespace deeplight
