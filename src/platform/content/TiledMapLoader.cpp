#include "platform/content/TiledMapLoader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TiledIdScope.h"
#include "platform/content/TiledJson.h"
#include "platform/content/TiledMap.h"
#include "platform/content/TiledObjectPlacer.h"
#include "platform/content/TiledProperties.h"
#include "platform/content/TiledTerrainBuilder.h"

namespace deeplight {

namespace {
using Json = nlohmann::json;
constexpr long long kMaxSide = 1 << 16;
constexpr long long kMaxTilePx = 1 << 16;
constexpr double kMaxPixelsPerUnit = 1e6;
}  // namespace

bool TiledMapLoader::loadFile(Scene& scene, const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path normal = file.lexically_normal();
    const auto doc = content_.files().readJson(normal, content_.paths().display(normal), error);
    return doc && loadDocument(scene, *doc, normal, error);
}

bool TiledMapLoader::readHeader(const Json& doc, TiledMap& map, std::string& baseScene, std::string& what) {
    if (!doc.is_object()) {
        what = "a map must be a JSON object";
        return false;
    }
    std::string type;
    std::string orientation;
    bool infinite = false;
    if (!tiled::readString(doc, "type", type, what) || !tiled::readString(doc, "orientation", orientation, what) ||
        !tiled::readBool(doc, "infinite", infinite, what, false)) {
        return false;
    }
    if (!type.empty() && type != "map") {
        what = "not a Tiled map ('type' is \"" + type + "\")";
        return false;
    }
    if (orientation != "orthogonal") {
        what = "only orthogonal maps are read, this one is '" + orientation + "'";
        return false;
    }
    if (infinite) {
        what = "infinite maps are not read: untick Map > Map Properties > Infinite";
        return false;
    }
    long long v[4] = {};
    if (!tiled::readInt(doc, "width", 0, kMaxSide, v[0], what, true) ||
        !tiled::readInt(doc, "height", 0, kMaxSide, v[1], what, true) ||
        !tiled::readInt(doc, "tilewidth", 1, kMaxTilePx, v[2], what, true) ||
        !tiled::readInt(doc, "tileheight", 1, kMaxTilePx, v[3], what, true)) {
        return false;
    }
    if (v[0] * v[1] > kMaxCells) {
        what = "the map has more than " + std::to_string(kMaxCells) + " cells";
        return false;
    }
    map.columns = int(v[0]);
    map.rows = int(v[1]);
    map.tileWidth = int(v[2]);
    map.tileHeight = int(v[3]);
    TiledProperties props;
    double ppu = TiledMap::kDefaultPixelsPerUnit;
    if (!props.read(doc, what) || !props.getNumber("pixelsPerUnit", ppu, what) ||
        !props.getString("baseScene", baseScene, what)) {
        return false;
    }
    if (what = props.firstUnknown({"pixelsPerUnit", "baseScene"}); !what.empty()) return false;
    if (!(ppu > 0 && ppu <= kMaxPixelsPerUnit)) {
        what = "property 'pixelsPerUnit' must be above 0";
        return false;
    }
    map.pixelsPerUnit = float(ppu);
    return true;
}

bool TiledMapLoader::readTilesets(const Json& doc, TiledMap& map, std::string& what) {
    auto list = doc.find("tilesets");
    if (list == doc.end()) return true;
    if (!list->is_array()) {
        what = map.shownFile + ": 'tilesets' expected a list";
        return false;
    }
    for (const Json& entry : *list) {
        TiledTileset set;
        long long firstGid = 0;
        std::string source;
        if (!entry.is_object() || !tiled::readInt(entry, "firstgid", 1, TiledMap::kGidMask, firstGid, what, true) ||
            !tiled::readString(entry, "source", source, what)) {
            what = map.shownFile + ": a tileset entry: " + (what.empty() ? std::string("expected an object") : what);
            return false;
        }
        if (source.empty()) {
            set.shownFile = map.shownFile;
            if (!set.read(entry, map.file, content_.paths(), content_.files(), what)) {
                what = map.shownFile + ": tileset '" + set.name + "': " + what;
                return false;
            }
        } else {
            const auto file = (map.file.parent_path() / source).lexically_normal();
            set.shownFile = content_.paths().display(file);
            if (!content_.files().exists(file)) {
                what = map.shownFile + ": the tileset '" + source + "' is missing (" + set.shownFile + ")";
                return false;
            }
            const auto tsj = content_.files().readJson(file, set.shownFile, what);
            if (!tsj) return false;
            if (!set.read(*tsj, file, content_.paths(), content_.files(), what)) {
                what = set.shownFile + ": " + what;
                return false;
            }
        }
        set.firstGid = int(firstGid);
        map.tilesets.push_back(std::move(set));
    }
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    return true;
}

bool TiledMapLoader::loadText(Scene& scene, std::string_view text, const std::filesystem::path& file,
                              std::string& error) {
    Json doc;
    return parseJsonText(text, content_.paths().display(file.lexically_normal()), doc, error) &&
           loadDocument(scene, doc, file, error);
}

bool TiledMapLoader::loadDocument(Scene& scene, const Json& doc, const std::filesystem::path& file,
                                  std::string& error) {
    TiledMap map;
    map.file = file.lexically_normal();
    map.shownFile = content_.paths().display(map.file);
    std::string what;
    std::string baseScene;
    if (!readHeader(doc, map, baseScene, what)) {
        error = map.shownFile + ": " + what;
        return false;
    }
    if (!readTilesets(doc, map, error)) return false;
    scene.beginBatch();
    // The level's shared objects (heroine, camera, manager) may come from a scene file.
    bool ok = baseScene.empty() || SceneLoader(content_).loadFile(scene, content_.paths().sceneFile(baseScene), error);
    ObjectBuilder builder(scene, content_.registry(), content_.templates(), content_.layerLookup());
    TiledIdScope ids;
    TiledTerrainBuilder terrain(map, builder, content_.layerLookup());
    TiledObjectPlacer objects(map, builder, ids, content_);
    LayerWalk walk{terrain, objects, builder};
    if (ok) {
        auto layers = doc.find("layers");
        ok = layers == doc.end() || walkLayers(*layers, nullptr, 1.0f, 0, walk, map, error);
    }
    ok = ok && builder.finish(error);
    if (!ok) builder.discard();
    terrainPieces_ = terrain.pieceCount();
    scene.endBatch();
    return ok;
}

bool TiledMapLoader::walkLayers(const Json& layers, SceneObject* parent, float opacity, int depth, LayerWalk& walk,
                                const TiledMap& map, std::string& error) {
    if (!layers.is_array() || depth > kMaxGroupDepth) {
        error = map.shownFile + ": " +
                (depth > kMaxGroupDepth ? "group layers nested too deep" : "'layers' expected a list");
        return false;
    }
    for (const Json& layer : layers) {
        if (!buildLayer(layer, parent, opacity, depth, walk, map, error)) return false;
    }
    return true;
}

bool TiledMapLoader::buildLayer(const Json& layer, SceneObject* parent, float opacity, int depth, LayerWalk& walk,
                                const TiledMap& map, std::string& error) {
    std::string type, name, what;
    double offsetX = 0, offsetY = 0, layerOpacity = 1;
    if (!layer.is_object() || !tiled::readString(layer, "type", type, what) ||
        !tiled::readString(layer, "name", name, what) || !tiled::readNumber(layer, "offsetx", offsetX, what) ||
        !tiled::readNumber(layer, "offsety", offsetY, what) ||
        !tiled::readNumber(layer, "opacity", layerOpacity, what, false, 1.0)) {
        error = map.shownFile + ": a layer: " + (what.empty() ? std::string("expected an object") : what);
        return false;
    }
    if (type == "imagelayer") return true;  // backdrops are drawn by the scene's own sprites
    ContentSpot spot;
    spot.file = map.shownFile;
    spot.layer = name;
    TiledProperties props;
    double z = 0;
    bool active = true;
    if (!props.read(layer, what) || !props.getNumber("z", z, what) || !props.getBool("active", active, what)) {
        error = formatContentError(spot, what);
        return false;
    }
    SceneObject& o = walk.builder.makeObject(name, parent);
    const Vec2 offset = map.offsetToWorld({float(offsetX), float(offsetY)});
    o.transform().setLocalPosition({offset.x, offset.y, float(z)});
    const float alpha = opacity * float(std::clamp(layerOpacity, 0.0, 1.0));
    o.setActive(active);
    if (type == "tilelayer") return walk.terrain.build(layer, o, walk.drawOrder++, alpha, error);
    if (type != "objectgroup" && type != "group") {
        error = formatContentError(spot, "unknown layer type \"" + type + "\"");
        return false;
    }
    if (what = props.firstUnknown({"z", "active"}); !what.empty()) {
        error = formatContentError(spot, what);
        return false;
    }
    ++walk.drawOrder;
    if (type == "objectgroup") return walk.objects.placeLayer(layer, o, error);
    auto children = layer.find("layers");
    return children == layer.end() || walkLayers(*children, &o, alpha, depth + 1, walk, map, error);
}

}  // namespace deeplight
