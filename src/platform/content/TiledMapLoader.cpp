/*
 * Builds scene objects from a Tiled map document. loadFile and loadText both end in loadDocument,
 * which reads the header and tilesets into a TiledMap, then walks the layer tree and lets the
 * ObjectBuilder finish or discard the result. walkLayers, buildLayer and buildContent call one
 * another down through group layers; the LayerWalk they share carries the terrain builder, object
 * placer, draw counters and current parallax. Opacity and depth travel as parameters instead.
 */
#include "platform/content/TiledMapLoader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Scene.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TiledDocument.h"
#include "platform/content/TiledIdScope.h"
#include "platform/content/TiledJson.h"
#include "platform/content/TiledMap.h"
#include "platform/content/TiledObjectPlacer.h"
#include "platform/content/TiledProperties.h"
#include "platform/content/TiledTerrainBuilder.h"
#include "platform/content/TileLayerRenderer.h"
#include "platform/content/ContentMessages.h"

namespace deeplight {

namespace {
using Json = nlohmann::json;
constexpr long long kMaxSide = 1 << 16;
constexpr long long kMaxTilePx = 1 << 16;
constexpr double kMaxPixelsPerUnit = 1e6;
}  // namespace

// Were the laid-out limit larger, an infinite map could pass parseDocument and then be refused by
// readHeader for its cell count.
static_assert(tiled::kMaxLaidOutCells == TiledMapLoader::kMaxCells, "an infinite map is held to the size of any map");

bool TiledMapLoader::loadFile(Scene& scene, const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path normal = file.lexically_normal();
    const auto doc = content_.files().readJson(normal, content_.paths().display(normal), error);
    if (!doc) return false;
    // loadDocument hands this to the object placer. It is released after success and failure
    // alike, so the loader itself does not hold the document between loads.
    keptDoc_ = doc;  // what the objects prepare from it is kept with it
    const bool ok = loadDocument(scene, *doc, normal, error);
    keptDoc_.reset();
    return ok;
}

// Messages from here carry no file name; loadDocument puts it in front.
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
    // A missing 'type' is let through, but a missing 'orientation' reads as an empty string and is
    // refused below.
    if (!type.empty() && type != "map") {
        what = "not a Tiled map ('type' is \"" + type + "\")";
        return false;
    }
    if (orientation != "orthogonal") {
        what = "only orthogonal maps are read, this one is '" + orientation + "'";
        return false;
    }
    if (infinite) {  // layOutInfiniteMap has made it finite before
        what = "the infinite map's chunks were not laid out";
        return false;
    }
    long long v[4] = {};
    if (!tiled::readInt(doc, "width", 0, kMaxSide, v[0], what, true) ||
        !tiled::readInt(doc, "height", 0, kMaxSide, v[1], what, true) ||
        !tiled::readInt(doc, "tilewidth", 1, kMaxTilePx, v[2], what, true) ||
        !tiled::readInt(doc, "tileheight", 1, kMaxTilePx, v[3], what, true)) {
        return false;
    }
    // The product is taken in long long before narrowing: two sides of 65536 give 2^32, which an
    // int could not hold. The limit of 1 << 22 cells still admits 2048 x 2048.
    if (v[0] * v[1] > kMaxCells) {
        what = "the map has more than " + std::to_string(kMaxCells) + " cells";
        return false;
    }
    map.columns = int(v[0]);
    map.rows = int(v[1]);
    map.tileWidth = int(v[2]);
    map.tileHeight = int(v[3]);
    double origin[2] = {};
    if (!tiled::readNumber(doc, "parallaxoriginx", origin[0], what) ||
        !tiled::readNumber(doc, "parallaxoriginy", origin[1], what)) {
        return false;
    }
    map.parallaxOriginPx = {float(origin[0]), float(origin[1])};
    TiledProperties props;
    double ppu = TiledMap::kDefaultPixelsPerUnit;
    if (!props.read(doc, what) || !props.getNumber("pixelsPerUnit", ppu, what) ||
        !props.getString("baseScene", baseScene, what)) {
        return false;
    }
    // A property outside this list fails the load, so a misspelled name shows up instead of being
    // ignored.
    if (what = props.firstUnknown({"pixelsPerUnit", "baseScene"}); !what.empty()) return false;
    // The negated form refuses NaN as well as zero and negative values. toWorld and cellSize
    // divide by this number.
    if (!(ppu > 0 && ppu <= kMaxPixelsPerUnit)) {
        what = "property 'pixelsPerUnit' must be above 0";
        return false;
    }
    map.pixelsPerUnit = float(ppu);
    return true;
}

// Unlike readHeader, this puts the file name into its own messages, because the fault may lie in
// the map or in a separate tileset file.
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
        // Without a 'source' the tileset is embedded in the map and is read with the map's own
        // file as its location. Otherwise `source` is relative to the map's folder, and the
        // tileset is read with its own path.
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
        // The first id belongs to the map's entry, not to the tileset: different maps may number a
        // shared tileset file differently.
        set.firstGid = int(firstGid);
        map.tilesets.push_back(std::move(set));
    }
    // TiledMap::tilesetOf walks backwards and depends on this order, whatever order the map lists
    // its tilesets in.
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    return true;
}

bool TiledMapLoader::loadText(Scene& scene, std::string_view text, const std::filesystem::path& file,
                              std::string& error) {
    Json doc;
    return tiled::parseDocument(text, file, content_.paths().display(file.lexically_normal()), doc, error) &&
           loadDocument(scene, doc, file, error);
}

bool TiledMapLoader::loadDocument(Scene& scene, const Json& doc, const std::filesystem::path& file,
                                  std::string& error) {
    TiledMap map;
    map.file = file.lexically_normal();
    map.shownFile = content_.paths().display(map.file);
    std::string what;
    std::string baseScene;
    // Header and tilesets are read before the batch begins, so a failure in either returns with
    // the scene untouched.
    if (!readHeader(doc, map, baseScene, what)) {
        error = map.shownFile + ": " + what;
        return false;
    }
    if (!readTilesets(doc, map, error)) return false;
    // From here on there is no early return: failures are gathered in `ok` so that endBatch is
    // reached on each path.
    scene.beginBatch();
    // The level's shared objects (heroine, camera, manager) may come from a scene file.
    bool ok = baseScene.empty() || SceneLoader(content_).loadFile(scene, content_.paths().sceneFile(baseScene), error);
    ObjectBuilder builder(scene, content_.registry(), content_.templates(), content_.layerLookup());
    TiledIdScope ids;
    TiledTerrainBuilder terrain(map, builder, content_.layerLookup());
    TiledObjectPlacer objects(map, builder, ids, content_);
    objects.keepPreparedWith(keptDoc_);
    LayerWalk walk{terrain, objects, builder};
    if (ok) {
        auto layers = doc.find("layers");
        // A map without a 'layers' key is accepted and adds no layer objects.
        ok = layers == doc.end() || walkLayers(*layers, nullptr, 1.0f, 0, walk, map, error);
    }
    // finish() runs only when the whole walk succeeded; a failure before it or in it leads to
    // discard().
    ok = ok && builder.finish(error);
    if (!ok) builder.discard();
    terrainPieces_ = terrain.pieceCount();
    scene.endBatch();
    return ok;
}

bool TiledMapLoader::walkLayers(const Json& layers, SceneObject* parent, float opacity, int depth, LayerWalk& walk,
                                const TiledMap& map, std::string& error) {
    // Top-level layers are at depth 0 and each group adds one, which bounds the recursion on a
    // deeply nested file.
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

// Creates the layer's object, sets what all layer kinds have in common (position, active state,
// opacity, parallax), then leaves the content to buildContent. Later failures may leave the object
// half set up; loadDocument then discards the builder's work.
bool TiledMapLoader::buildLayer(const Json& layer, SceneObject* parent, float opacity, int depth, LayerWalk& walk,
                                const TiledMap& map, std::string& error) {
    std::string type, name, what;
    double offsetX = 0, offsetY = 0, layerOpacity = 1;
    if (!layer.is_object() || !tiled::readString(layer, "type", type, what) ||
        !tiled::readString(layer, "name", name, what) || !tiled::readNumber(layer, "offsetx", offsetX, what) ||
        !tiled::readNumber(layer, "offsety", offsetY, what) ||
        !tiled::readNumber(layer, "opacity", layerOpacity, what, false, 1.0)) {
        // The layer's name may not have been read yet, so this message gives only the file; later
        // ones use `spot` to name the layer too.
        error = map.shownFile + ": a layer: " + (what.empty() ? std::string("expected an object") : what);
        return false;
    }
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
    double parallax[2] = {1, 1};
    if (!tiled::readNumber(layer, "parallaxx", parallax[0], what, false, 1.0) ||
        !tiled::readNumber(layer, "parallaxy", parallax[1], what, false, 1.0)) {
        error = formatContentError(spot, what);
        return false;
    }
    SceneObject& o = walk.builder.makeObject(name, parent);
    const Vec2 offset = map.offsetToWorld({float(offsetX), float(offsetY)});
    // The position is local to the parent group, so nested offsets add up through the transforms.
    // At 32 pixels per unit an offsety of 64 becomes y = -2.
    o.transform().setLocalPosition({offset.x, offset.y, float(z)});
    bool visible = true;
    if (!tiled::readBool(layer, "visible", visible, what, true)) {
        error = formatContentError(spot, what);
        return false;
    }
    // A hidden group hides the tiles of its layers, as the editor shows it.
    const bool hiddenGroup = type == "group" && !visible;
    // Opacity multiplies down the tree: a layer at 0.5 in a group at 0.5 gets 0.25, and the 0 of a
    // hidden group stays 0 for everything below it. Values outside 0 to 1 are clamped first.
    const float alpha = hiddenGroup ? 0.0f : opacity * float(std::clamp(layerOpacity, 0.0, 1.0));
    o.setActive(active);
    // Parallax also multiplies down the groups, but lives in the shared walk. It is put back after
    // the content is built, whether that worked or not, so that the next sibling starts from the
    // parent's factor and not from this layer's.
    const Vec2 outerParallax = walk.parallax;
    walk.parallax = {outerParallax.x * float(parallax[0]), outerParallax.y * float(parallax[1])};
    const bool built = buildContent(type, layer, o, props, spot, alpha, depth, walk, map, error);
    walk.parallax = outerParallax;
    return built;
}

bool TiledMapLoader::buildContent(const std::string& type, const Json& layer, SceneObject& o, const TiledProperties& props,
                                  const ContentSpot& spot, float alpha, int depth, LayerWalk& walk, const TiledMap& map,
                                  std::string& error) {
    std::string what;
    if (type == "imagelayer") return buildImageLayer(layer, o, walk, alpha, map, error);
    if (type == "tilelayer") {
        // Tile, object and group layers each advance drawOrder by one, so with an object layer
        // between them, two tile layers end up two apart. Image layers leave it alone and count in
        // walk.images.
        if (!walk.terrain.build(layer, o, walk.drawOrder++, alpha, error)) return false;
        std::vector<TileLayerRenderer*> renderers;
        o.getComponents(renderers);
        for (TileLayerRenderer* r : renderers) setParallax(*r, walk, map);
        return true;
    }
    if (type != "objectgroup" && type != "group") {
        error = formatContentError(spot, "unknown layer type \"" + type + "\"");
        return false;
    }
    // Only object and group layers are checked here; buildImageLayer checks its own list, which
    // also allows 'order'.
    if (what = props.firstUnknown({"z", "active"}); !what.empty()) {
        error = formatContentError(spot, what);
        return false;
    }
    ++walk.drawOrder;
    if (type == "objectgroup") return walk.objects.placeLayer(layer, o, error);
    auto children = layer.find("layers");
    return children == layer.end() || walkLayers(*children, &o, alpha, depth + 1, walk, map, error);
}

void TiledMapLoader::setParallax(TileLayerRenderer& r, const LayerWalk& walk, const TiledMap& map) {
    r.parallax = walk.parallax;
    // The origin is converted from pixels below the map's top-left corner to world units: (0, 0)
    // on a map of 20 rows of 32 px at 32 pixels per unit becomes (0, 20).
    r.parallaxOrigin = map.toWorld(map.parallaxOriginPx);
}

// Shows the picture as a tile grid of a single cell, so that the tile layer renderer can draw it
// too.
bool TiledMapLoader::buildImageLayer(const Json& layer, SceneObject& o, LayerWalk& walk, float alpha,
                                     const TiledMap& map, std::string& error) {
    ContentSpot spot;
    spot.file = map.shownFile;
    spot.layer = o.name();
    std::string image, what;
    bool repeat[2] = {false, false};
    bool visible = true;
    TiledProperties props;
    // The default order follows the sequence of image layers, and an 'order' property replaces it.
    // The counter moves on even then, or when the layer has no picture, so the defaults of later
    // layers do not shift.
    double order = kFirstImageOrder + walk.images++;
    if (!tiled::readString(layer, "image", image, what) || !tiled::readBool(layer, "repeatx", repeat[0], what, false) ||
        !tiled::readBool(layer, "repeaty", repeat[1], what, false) ||
        !tiled::readBool(layer, "visible", visible, what, true) || !props.read(layer, what) ||
        !props.getNumber("order", order, what)) {
        error = formatContentError(spot, what);
        return false;
    }
    if (what = props.firstUnknown({"order", "z", "active"}); !what.empty()) {
        error = formatContentError(spot, what);
        return false;
    }
    if (image.empty()) return true;  // an image layer without a picture shows nothing, as in Tiled
    const auto resolved = (map.file.parent_path() / image).lexically_normal();
    int size[2] = {0, 0};
    if (!pictureSize(resolved, size[0], size[1])) {
        error = formatContentError(spot, "the picture '" + image + "' is missing or not a PNG (" +
                                             content_.paths().display(resolved) + ")");
        return false;
    }
    auto& r = o.addComponent<TileLayerRenderer>();
    r.imagePath = content_.paths().contentRelative(resolved);
    // An empty result is the sign that the picture is not under the content folder.
    if (r.imagePath.empty()) {
        error = formatContentError(spot, "the picture '" + image + "' lies outside the content folder");
        return false;
    }
    r.tileWidthPx = size[0];
    r.tileHeightPx = size[1];
    r.columns = r.rows = 1;
    r.topLeft = map.toWorld({0, 0});
    // The one cell is as large as the whole picture: 320 x 160 px at 32 pixels per unit covers 10
    // x 5 world units.
    r.cellSize = r.tileSize = Vec2(float(size[0]), float(size[1])) / map.pixelsPerUnit;
    r.tint.a = alpha;
    r.order = int(order);
    r.repeatX = repeat[0];
    r.repeatY = repeat[1];
    r.cells.assign(1, TileCell{0, 0});
    // A hidden image layer still gets its renderer, only switched off, while a hidden group works
    // through an alpha of 0.
    r.setEnabled(visible);
    setParallax(r, walk, map);
    return true;
}

// Takes the size from the file's first 24 bytes without decoding the picture. `width` and `height`
// are written only on success.
bool TiledMapLoader::pictureSize(const std::filesystem::path& file, int& width, int& height) {
    // A PNG starts with its 8-byte signature and the IHDR chunk: length, "IHDR", width, height (big-endian).
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    // A file that cannot be opened and one shorter than 24 bytes both fail here.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // Each byte is widened to unsigned before the shift; as a plain int, a first byte of 0x80 or
    // more would shift into the sign bit. The bytes 00 00 01 40 give 256 + 64 = 320.
    const auto be32 = [&](int at) {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) | (std::uint32_t(head[at + 2]) << 8) |
               std::uint32_t(head[at + 3]);
    };
    // Signature (8), chunk length (4) and "IHDR" (4) put the width at byte 16 and the height at
    // 20.
    const std::uint32_t w = be32(16), h = be32(20);
    // Checked while still unsigned: a huge value could turn negative once narrowed to int.
    if (w == 0 || h == 0 || w > kMaxImagePx || h > kMaxImagePx) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace deeplight
