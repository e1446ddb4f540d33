/*
 * Turns the text of a Tiled file into one JSON document and rewrites an infinite map in it as a
 * finite one. parseDocument picks the parser by extension and hands the result to
 * layOutInfiniteMap, which walks the tile layers twice. The first pass grows one Bounds over the
 * chunks of all of them; the second writes each layer as a grid over those bounds. The order
 * matters: a grid needs the final bounds, and the cell limit is checked between the passes, before
 * a grid is allocated. Layout failures come up as a bare `what`, to which parseDocument adds the
 * file's name.
 */
#include "platform/content/TiledDocument.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/content/TileData.h"
#include "platform/content/TiledJson.h"
#include "platform/content/TiledXml.h"

namespace deeplight::tiled {

namespace {

using Json = nlohmann::json;
// These limits also keep the arithmetic in range: bounds span at most 2^25 + 2^16 cells a side, so
// their product, about 2^50, fits a long long before it is compared with the cell limit.
constexpr long long kMaxChunkSide = 1 << 16;
constexpr long long kMaxCoordinate = 1 << 24;

// Half-open cell range: maxX and maxY lie one past the last cell, so the width is maxX - minX. It
// starts inverted, so the first chunk replaces all four values; as they change together, empty()
// need only test x.
struct Bounds {
    long long minX = std::numeric_limits<long long>::max();
    long long minY = std::numeric_limits<long long>::max();
    long long maxX = std::numeric_limits<long long>::min();
    long long maxY = std::numeric_limits<long long>::min();
    bool empty() const { return minX > maxX; }
};

struct Chunk {
    long long x = 0, y = 0, width = 0, height = 0;
};

bool readChunk(const Json& c, Chunk& out, std::string& what) {
    if (!c.is_object()) {
        what = "a chunk of an infinite map's layer must be an object";
        return false;
    }
    return readInt(c, "x", -kMaxCoordinate, kMaxCoordinate, out.x, what, true) &&
           readInt(c, "y", -kMaxCoordinate, kMaxCoordinate, out.y, what, true) &&
           readInt(c, "width", 0, kMaxChunkSide, out.width, what, true) &&
           readInt(c, "height", 0, kMaxChunkSide, out.height, what, true);
}

/// Calls `visit` for every tile layer, through group layers.
template <class Visit>
bool eachTileLayer(Json& layers, int depth, Visit&& visit, std::string& what) {
    if (!layers.is_array()) return true;  // the loader reports a malformed list
    if (depth > kMaxXmlNesting) {
        what = "group layers nested too deep";
        return false;
    }
    for (Json& layer : layers) {
        // Malformed entries are passed over here without a message; buildLayer refuses them when
        // the map is loaded.
        if (!layer.is_object()) continue;
        auto type = layer.find("type");
        if (type == layer.end() || !type->is_string()) continue;
        if (*type == "group" && layer.contains("layers")) {
            if (!eachTileLayer(layer["layers"], depth + 1, visit, what)) return false;
        } else if (*type == "tilelayer" && !visit(layer)) {
            return false;
        }
    }
    return true;
}

bool growBounds(const Json& layer, Bounds& b, std::string& what) {
    auto chunks = layer.find("chunks");
    if (chunks == layer.end()) return true;
    if (!chunks->is_array()) {
        what = "'chunks' expected a list";
        return false;
    }
    for (const Json& c : *chunks) {
        Chunk chunk;
        if (!readChunk(c, chunk, what)) return false;
        // A chunk with a zero side holds no tiles and must not stretch the map. layOutLayer skips
        // the same chunks, so both passes agree on what lies inside the bounds.
        if (chunk.width == 0 || chunk.height == 0) continue;
        b.minX = std::min(b.minX, chunk.x);
        b.minY = std::min(b.minY, chunk.y);
        b.maxX = std::max(b.maxX, chunk.x + chunk.width);
        b.maxY = std::max(b.maxY, chunk.y + chunk.height);
    }
    return true;
}

bool layOutLayer(Json& layer, const Bounds& b, long long tileWidth, long long tileHeight, std::string& what) {
    // The bounds are those of the whole map, not of this layer, so all layers get grids of one
    // size, and a layer without chunks gets one full of zeros.
    const long long columns = b.empty() ? 0 : b.maxX - b.minX;
    const long long rows = b.empty() ? 0 : b.maxY - b.minY;
    std::vector<std::uint32_t> grid(std::size_t(columns * rows), 0);
    std::string encoding, compression;
    if (!readString(layer, "encoding", encoding, what) || !readString(layer, "compression", compression, what))
        return false;
    if (auto chunks = layer.find("chunks"); chunks != layer.end()) {
        std::vector<std::uint32_t> ids;
        // Iterating without a type check relies on growBounds, which has already refused a
        // 'chunks' that is not a list.
        for (const Json& c : *chunks) {
            Chunk chunk;
            if (!readChunk(c, chunk, what)) return false;
            if (chunk.width == 0 || chunk.height == 0) continue;
            if (!decodeTileData(c, encoding, compression, std::size_t(chunk.width * chunk.height), ids, what)) {
                what = "the chunk at " + std::to_string(chunk.x) + ", " + std::to_string(chunk.y) + ": " + what;
                return false;
            }
            for (long long r = 0; r < chunk.height; ++r) {
                for (long long col = 0; col < chunk.width; ++col) {
                    // Moves the chunk's cell from map coordinates to grid coordinates. With chunks
                    // 16 wide at x = -16 and x = 0, minX is -16 and columns is 32, so the second
                    // chunk's first cell lands in column 0 + 16 + 0 = 16.
                    const std::size_t to = std::size_t((chunk.y - b.minY + r) * columns + (chunk.x - b.minX + col));
                    const std::uint32_t id = ids[std::size_t(r * chunk.width + col)];
                    // Where chunks overlap, an empty cell does not wipe a tile written earlier;
                    // between two tiles the later chunk wins.
                    if (id != 0) grid[to] = id;
                }
            }
        }
        layer.erase("chunks");
    } else if (layer.contains("data")) {
        what = "an infinite map's tile layer stores its tiles in 'chunks', not 'data'";
        return false;
    }
    // The data is now a plain list of ids, so the old encoding and compression no longer describe
    // it.
    layer.erase("encoding");
    layer.erase("compression");
    layer["data"] = grid;
    layer["width"] = columns;
    layer["height"] = rows;
    double offsetX = 0, offsetY = 0;
    if (!readNumber(layer, "offsetx", offsetX, what) || !readNumber(layer, "offsety", offsetY, what)) return false;
    if (!b.empty()) {
        // Grid column 0 stands for map column minX, so the layer shifts by that many tiles: minX =
        // -16 with 32 px tiles adds -512 to offsetx.
        layer["offsetx"] = offsetX + double(b.minX * tileWidth);
        layer["offsety"] = offsetY + double(b.minY * tileHeight);
    }
    return true;
}

}  // namespace

bool parseDocument(std::string_view text, const std::filesystem::path& file, const std::string& shownFile, Json& out,
                   std::string& error) {
    const bool parsed = isTiledXmlFile(file.extension().string()) ? parseTiledXml(text, shownFile, out, error)
                                                                   : parseJsonText(text, shownFile, out, error);
    if (!parsed) return false;
    std::string what;
    if (!layOutInfiniteMap(out, kMaxLaidOutCells, what)) {  // a finite map, a tileset or a scene: left as it is
        error = shownFile + ": " + what;
        return false;
    }
    return true;
}

// Once it returns false, some layers may already be rewritten, so the document should be dropped,
// as parseDocument's false result tells its caller.
bool layOutInfiniteMap(Json& map, long long maxCells, std::string& what) {
    if (!map.is_object() || !map.contains("infinite")) return true;  // not a map: the loader says what is wrong
    bool infinite = false;
    if (!readBool(map, "infinite", infinite, what, false)) return false;
    if (!infinite) return true;
    long long tileWidth = 0, tileHeight = 0;
    if (!readInt(map, "tilewidth", 1, kMaxChunkSide, tileWidth, what, true) ||
        !readInt(map, "tileheight", 1, kMaxChunkSide, tileHeight, what, true)) {
        return false;
    }
    Bounds bounds;
    Json& layers = map["layers"];
    if (!eachTileLayer(layers, 0, [&](Json& layer) { return growBounds(layer, bounds, what); }, what)) return false;
    const long long cells = bounds.empty() ? 0 : (bounds.maxX - bounds.minX) * (bounds.maxY - bounds.minY);
    if (cells > maxCells) {
        what = "the infinite map's tiles span more than " + std::to_string(maxCells) + " cells";
        return false;
    }
    if (!eachTileLayer(
            layers, 0, [&](Json& layer) { return layOutLayer(layer, bounds, tileWidth, tileHeight, what); }, what))
        return false;
    map["width"] = bounds.empty() ? 0 : bounds.maxX - bounds.minX;
    map["height"] = bounds.empty() ? 0 : bounds.maxY - bounds.minY;
    // Cleared last: readHeader refuses a map still marked infinite, and a second call leaves the
    // map alone.
    map["infinite"] = false;
    return true;
}

}  // namespace deeplight::tiled
