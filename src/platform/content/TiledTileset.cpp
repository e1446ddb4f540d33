/*
 * Loads a Tiled tileset from parsed JSON and answers collision questions about its tiles. read
 * stores the checked layout first, then the picture and the properties, and last lets readTiles
 * fill tiles_, where readTileShape has turned each tile's collision objects into boxes or
 * polygons. A tile without an entry is a plain solid cell, so the collision queries treat a
 * missing entry as a full box. A failed step returns false with the reason in `what`, and the
 * tileset may by then be partly filled. shownFile and firstGid are not set here.
 */
#include "platform/content/TiledTileset.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/ContentFiles.h"
#include "platform/content/ContentMessages.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/TiledJson.h"
#include "platform/content/TiledMap.h"
#include "platform/content/TiledProperties.h"

namespace deeplight {

namespace {

using Json = nlohmann::json;
constexpr long long kMaxPixels = 1 << 16;
// Allowed difference when tileIsFullBox compares a box with the cell: in a 16 pixel cell a width
// of 15.995 still counts as full, 15.9 does not.
constexpr float kFullTileEpsilonPx = 0.01f;

/// Rotates `p` about `pivot` by `degrees` clockwise on screen (y down).
Vec2 rotateOnScreen(Vec2 p, Vec2 pivot, float degrees) {
    return pivot + TiledMap::rotateOnScreen(p - pivot, degrees);
}

// Points are relative to the object's origin and turn about it. With origin (10, 10) and rotation
// 90, the point (4, 0) first becomes (14, 10) and then (10, 14). On failure `out` may hold the
// points read so far, so the caller must drop it, as readTileShape does.
bool readPoints(const Json& list, Vec2 origin, float rotation, std::vector<Vec2>& out, std::string& what) {
    if (!list.is_array() || list.size() < 3 || list.size() > 1024) {
        what = "a polygon needs a list of 3 to 1024 points";
        return false;
    }
    for (const Json& p : list) {
        double x = 0;
        double y = 0;
        if (!p.is_object() || !tiled::readNumber(p, "x", x, what, true) || !tiled::readNumber(p, "y", y, what, true)) {
            if (what.empty()) what = "a polygon point is written { \"x\": ..., \"y\": ... }";
            return false;
        }
        out.push_back(rotateOnScreen(origin + Vec2(float(x), float(y)), origin, rotation));
    }
    return true;
}

/// One object of a tile's collision editor as a shape; false with a message.
/// Points and polylines give no shape.
bool readTileShape(const Json& o, std::vector<TileShape>& out, std::string& what) {
    double x = 0, y = 0, w = 0, h = 0, rot = 0;
    // `what` must be empty on entry: a value that is no object ends the test before readNumber can
    // set a message, and the fallback below fills only an empty one.
    if (!o.is_object() || !tiled::readNumber(o, "x", x, what) || !tiled::readNumber(o, "y", y, what) ||
        !tiled::readNumber(o, "width", w, what) || !tiled::readNumber(o, "height", h, what) ||
        !tiled::readNumber(o, "rotation", rot, what)) {
        if (what.empty()) what = "a collision shape must be an object";
        return false;
    }
    const Vec2 origin{float(x), float(y)};
    TileShape shape;
    // Polygons are tested before the size because Tiled gives them no width or height; the empty
    // rectangle test would drop them.
    if (o.contains("polygon")) {
        if (!readPoints(o["polygon"], origin, float(rot), shape.points, what)) return false;
    } else if (tiled::isTrue(o, "point") || o.contains("polyline") || o.contains("text")) {
        return true;
    } else if (w <= 0 || h <= 0) {
        return true;  // an empty rectangle covers nothing
    } else if (tiled::isTrue(o, "ellipse")) {
        const Vec2 c = origin + Vec2(float(w) / 2, float(h) / 2);
        // The vertices lie on the ellipse in steps of 45 degrees, so the polygon stays inside it.
        // A 16 x 8 ellipse at (0, 0) has its center at (8, 4), vertex 0 at (16, 4) and vertex 2 at
        // (8, 8).
        for (int i = 0; i < TiledTileset::kEllipseVertices; ++i) {
            const float a = 2.0f * kPi * float(i) / float(TiledTileset::kEllipseVertices);
            const Vec2 p = c + Vec2(float(w) / 2 * std::cos(a), float(h) / 2 * std::sin(a));
            shape.points.push_back(rotateOnScreen(p, origin, float(rot)));
        }
    } else if (rot == 0) {
        // Only an unrotated rectangle stays a box. Any other rotation value, even 360, takes the
        // polygon branch, and tileIsFullBox then answers false.
        shape.isBox = true;
        shape.center = origin + Vec2(float(w) / 2, float(h) / 2);
        shape.size = Vec2(float(w), float(h));
    } else {
        for (const Vec2 corner : {Vec2(0, 0), Vec2(float(w), 0), Vec2(float(w), float(h)), Vec2(0, float(h))}) {
            shape.points.push_back(rotateOnScreen(origin + corner, origin, float(rot)));
        }
    }
    out.push_back(std::move(shape));
    return true;
}

}  // namespace

bool TiledTileset::read(const Json& j, const std::filesystem::path& file, const ContentPaths& paths,
                        const ContentFiles& files, std::string& what) {
    if (!j.is_object()) {
        what = "a tileset must be a JSON object";
        return false;
    }
    if (auto type = j.find("type"); type != j.end() && *type != "tileset") {
        what = "not a tileset ('type' is " + describeJsonValue(*type) + ")";
        return false;
    }
    long long v[6] = {};
    if (!tiled::readInt(j, "tilewidth", 1, kMaxPixels, v[0], what, true) ||
        !tiled::readInt(j, "tileheight", 1, kMaxPixels, v[1], what, true) ||
        !tiled::readInt(j, "tilecount", 0, kMaxTiles, v[2], what, true) ||
        !tiled::readInt(j, "columns", 0, kMaxTiles, v[3], what) ||
        !tiled::readInt(j, "margin", 0, kMaxPixels, v[4], what) ||
        !tiled::readInt(j, "spacing", 0, kMaxPixels, v[5], what) || !tiled::readString(j, "name", name, what)) {
        return false;
    }
    tileWidth = int(v[0]);
    tileHeight = int(v[1]);
    tileCount = int(v[2]);
    columns = int(v[3]);
    margin = int(v[4]);
    spacing = int(v[5]);
    if (!readPicture(j, file, paths, files, imagePath, what)) return false;
    TiledProperties props;
    if (!props.read(j, what) || !props.getString("layer", physicsLayer, what) || !props.getString("tag", tag, what)) {
        return false;
    }
    if (what = props.firstUnknown({"layer", "tag"}); !what.empty()) return false;
    return readTiles(j, file, paths, files, what);
}

bool TiledTileset::readPicture(const Json& owner, const std::filesystem::path& file, const ContentPaths& paths,
                               const ContentFiles& files, std::string& out, std::string& what) {
    std::string image;
    if (!tiled::readString(owner, "image", image, what)) return false;
    // Having no picture is no error: `out` stays untouched, and a tileset whose imagePath is empty
    // counts as an image collection.
    if (image.empty()) return true;
    // The picture's path is relative to the tileset's folder, and ".." is folded before the
    // content check: "../tiles/a.png" named in content/maps/b.tsj becomes content/tiles/a.png.
    const auto resolved = (file.parent_path() / image).lexically_normal();
    out = paths.contentRelative(resolved);
    if (out.empty()) {
        what = "the picture '" + image + "' lies outside the content folder";
        return false;
    }
    if (!files.exists(resolved)) {
        what = "the picture '" + image + "' is missing (" + paths.display(resolved) + ")";
        return false;
    }
    return true;
}

bool TiledTileset::readTiles(const Json& j, const std::filesystem::path& file, const ContentPaths& paths,
                             const ContentFiles& files, std::string& what) {
    auto list = j.find("tiles");
    if (list == j.end()) return true;
    if (!list->is_array()) {
        what = "'tiles' expected a list";
        return false;
    }
    for (const Json& t : *list) {
        long long id = 0;
        // The id is checked against kMaxTiles and not tileCount, because an image collection can
        // skip numbers: three tiles may be 0, 4 and 9.
        if (!t.is_object() || !tiled::readInt(t, "id", 0, kMaxTiles - 1, id, what, true)) {
            what = "a tile entry: " + (what.empty() ? std::string("expected an object") : what);
            return false;
        }
        TiledTile tile;
        long long size[2] = {};
        if (!readPicture(t, file, paths, files, tile.imagePath, what) ||
            !tiled::readInt(t, "imagewidth", 0, kMaxPixels, size[0], what) ||
            !tiled::readInt(t, "imageheight", 0, kMaxPixels, size[1], what)) {
            what = "tile " + std::to_string(id) + ": " + what;
            return false;
        }
        tile.imageWidth = int(size[0]);
        tile.imageHeight = int(size[1]);
        TiledProperties props;
        if (!props.read(t, what) || !props.getBool("solid", tile.solid, what)) return false;
        // On success this also leaves `what` empty, which readTileShape relies on further down.
        if (what = props.firstUnknown({"solid"}); !what.empty()) {
            what = "tile " + std::to_string(id) + ": " + what;
            return false;
        }
        if (auto group = t.find("objectgroup"); group != t.end()) {
            // Set even when the list of objects is empty or holds only points, so such a tile ends
            // with no shapes and does not collide.
            tile.customShape = true;
            const Json* objects = group->is_object() && group->contains("objects") ? &(*group)["objects"] : nullptr;
            if (!objects || !objects->is_array()) {
                what = "tile " + std::to_string(id) + ": its collision shapes must be a list of objects";
                return false;
            }
            for (const Json& o : *objects) {
                if (!readTileShape(o, tile.shapes, what)) {
                    what = "tile " + std::to_string(id) + ": " + what;
                    return false;
                }
            }
        }
        // If two entries have the same id, the later one replaces the earlier.
        tiles_[int(id)] = std::move(tile);
    }
    return true;
}

// The pointer leads into tiles_, so the tileset keeps ownership and must outlive its use.
const TiledTile* TiledTileset::tile(int local) const {
    auto it = tiles_.find(local);
    return it == tiles_.end() ? nullptr : &it->second;
}

bool TiledTileset::holds(int local) const {
    if (!isImageCollection()) return local >= 0 && local < tileCount;
    const TiledTile* t = tile(local);
    return t && !t->imagePath.empty();
}

// A tile without an entry collides. One with an entry must be solid and, if it has an object
// group, have gained at least one shape from it.
bool TiledTileset::tileCollides(int local) const {
    const TiledTile* t = tile(local);
    return !t || (t->solid && (!t->customShape || !t->shapes.empty()));
}

// Looks at the shape only and ignores `solid`, so ask tileCollides first. In a 16 x 16 tileset a
// single box of size (16, 16) centered on (8, 8) is full; two half boxes that cover the cell
// together are not.
bool TiledTileset::tileIsFullBox(int local) const {
    const TiledTile* t = tile(local);
    if (!t || !t->customShape) return true;
    if (t->shapes.size() != 1 || !t->shapes[0].isBox) return false;
    const TileShape& s = t->shapes[0];
    return std::fabs(s.size.x - float(tileWidth)) < kFullTileEpsilonPx &&
           std::fabs(s.size.y - float(tileHeight)) < kFullTileEpsilonPx &&
           std::fabs(s.center.x - float(tileWidth) / 2) < kFullTileEpsilonPx &&
           std::fabs(s.center.y - float(tileHeight) / 2) < kFullTileEpsilonPx;
}

}  // namespace deeplight
