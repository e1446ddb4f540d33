/*
 * Turns a tile layer into drawing components and collision terrain in a single pass over its
 * cells. Drawing is split by tileset, with a TileLayerRenderer per tileset used, while collision
 * is split by physics layer and tag, so several tilesets may share a Group. Tiles that fill their
 * cell are flagged in the group's grid, and other colliding tiles add separate boxes or polygons.
 * After the pass each group becomes a child object with a TerrainCollider. Any failure stops the
 * layer with one message.
 */
#include "platform/content/TiledTerrainBuilder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/SceneObject.h"
#include "platform/content/ContentMessages.h"
#include "platform/content/TileData.h"
#include "platform/content/TileLayerRenderer.h"
#include "platform/content/TiledJson.h"
#include "platform/content/TiledMap.h"
#include "platform/content/TiledProperties.h"
#include "platform/physics/PhysicsBody.h"  // Collider.h reads its body through a Ref
#include "platform/physics/TerrainCollider.h"

namespace deeplight {

namespace {

using Json = nlohmann::json;

// Maps the flip bits of a raw cell value to the renderer's own flags one by one, so the two sets
// need not share bit positions.
std::uint8_t flipsOf(std::uint32_t raw) {
    std::uint8_t f = 0;
    if (raw & TiledMap::kFlipHorizontalBit) f |= TileLayerRenderer::kFlipHorizontal;
    if (raw & TiledMap::kFlipVerticalBit) f |= TileLayerRenderer::kFlipVertical;
    if (raw & TiledMap::kFlipDiagonalBit) f |= TileLayerRenderer::kFlipDiagonal;
    return f;
}

}  // namespace

bool TiledTerrainBuilder::decode(const Json& layer, int columns, int rows, std::vector<std::uint32_t>& gids,
                                 std::string& what) {
    // Chunks have to be joined into one "data" list before this point, because the decoder below
    // expects a fixed number of cells.
    if (!layer.contains("data") && layer.contains("chunks")) {
        what = "the chunks of an infinite map's layer were not laid out (internal)";
        return false;
    }
    std::string encoding;
    std::string compression;
    if (!tiled::readString(layer, "encoding", encoding, what) ||
        !tiled::readString(layer, "compression", compression, what)) {
        return false;
    }
    // Both factors are widened before multiplying, so the expected cell count is not computed in
    // int.
    return tiled::decodeTileData(layer, encoding, compression, std::size_t(columns) * std::size_t(rows), gids, what);
}

// Adds the collision of one tile that cannot go into the cell grid, either as a box over its drawn
// picture or as its custom shapes, flipped like the picture and converted to world units.
void TiledTerrainBuilder::addTileShapes(const TiledTileset& set, int local, std::uint32_t raw, int column, int row,
                                        Group& out) const {
    const bool diagonal = raw & TiledMap::kFlipDiagonalBit;
    const bool horizontal = raw & TiledMap::kFlipHorizontalBit;
    const bool vertical = raw & TiledMap::kFlipVerticalBit;
    const Vec2 picture = drawnSizePx(set, local);
    // A diagonal flip swaps the sides: a picture of 16 by 32 pixels is drawn 32 wide and 16 high,
    // and the mirroring below must use these drawn sizes.
    const float drawnW = diagonal ? picture.y : picture.x;
    const float drawnH = diagonal ? picture.x : picture.y;
    // Tiled flips the diagonal first, then horizontally, then vertically, and
    // rests a tile's picture on its cell's bottom-left corner.
    const Vec2 cellBottomLeft(float(column) * float(map_.tileWidth), float(row + 1) * float(map_.tileHeight));
    // Takes a point in pixels from the picture's top-left corner, y downward. In a 16 by 16 tile
    // flipped horizontally, (4, 2) becomes (12, 2) and lands at (12, -14) from the cell's
    // bottom-left corner.
    auto place = [&](Vec2 p) {
        if (diagonal) std::swap(p.x, p.y);
        if (horizontal) p.x = drawnW - p.x;
        if (vertical) p.y = drawnH - p.y;
        return map_.toWorld(cellBottomLeft + Vec2(p.x, p.y - drawnH));
    };
    const TiledTile* tile = set.tile(local);
    // A tile without a custom shape gets one box over its whole picture. Mirroring leaves such a
    // box unchanged, so only the swapped sides matter and `place` is not needed.
    if (!tile || !tile->customShape) {
        const Vec2 size(drawnW / map_.pixelsPerUnit, drawnH / map_.pixelsPerUnit);
        out.boxes.emplace_back(map_.toWorld(cellBottomLeft + Vec2(drawnW / 2, -drawnH / 2)), size);
        return;
    }
    for (const TileShape& shape : tile->shapes) {
        if (shape.isBox) {
            // The centre goes through all flips, but a box's size is affected by the diagonal one
            // alone.
            const Vec2 size = diagonal ? Vec2(shape.size.y, shape.size.x) : shape.size;
            out.boxes.emplace_back(place(shape.center), size / map_.pixelsPerUnit);
            continue;
        }
        std::vector<Vec2> points;
        points.reserve(shape.points.size());
        for (const Vec2 p : shape.points) points.push_back(place(p));
        out.polygons.push_back(std::move(points));
    }
}

bool TiledTerrainBuilder::build(const Json& layer, SceneObject& layerObject, int drawOrder, float opacity,
                                std::string& error) {
    ContentSpot spot;
    spot.file = map_.shownFile;
    spot.layer = layerObject.name();
    std::string what;
    auto fail = [&](const std::string& w) {
        error = formatContentError(spot, w);
        return false;
    };
    long long w = 0, h = 0;
    // A layer may be smaller than the map but not larger; the map's columns and rows serve as
    // upper limits.
    if (!tiled::readInt(layer, "width", 0, map_.columns, w, what, true) ||
        !tiled::readInt(layer, "height", 0, map_.rows, h, what, true)) {
        return fail(what + " (a tile layer is at most the map's size)");
    }
    const int columns = int(w);
    const int rows = int(h);
    TiledProperties props;
    std::string layerPhysics;
    std::string layerTag;
    bool collision = true;
    // Starts from the order the caller passed, which stays in force unless the layer has an
    // "order" property.
    double order = drawOrder;
    bool visible = true;
    if (!props.read(layer, what) || !props.getString("layer", layerPhysics, what) ||
        !props.getString("tag", layerTag, what) || !props.getBool("collision", collision, what) ||
        !props.getNumber("order", order, what) || !tiled::readBool(layer, "visible", visible, what, true)) {
        return fail(what);
    }
    // "z" and "active" are accepted here although this function does not read them; without them
    // in the list, a layer using either would be refused.
    if (what = props.firstUnknown({"layer", "tag", "collision", "order", "z", "active"}); !what.empty())
        return fail(what);
    std::vector<std::uint32_t> gids;
    if (!decode(layer, columns, rows, gids, what)) return fail(what);

    // Both lists are indexed by tileset. A null renderer or a group of -1 means that no tile has
    // needed one yet, so unused tilesets add no components.
    std::vector<TileLayerRenderer*> renderers(map_.tilesets.size(), nullptr);
    std::vector<Group> groups;
    std::vector<int> groupOf(map_.tilesets.size(), -1);
    const std::size_t cells = gids.size();
    for (std::size_t i = 0; i < cells; ++i) {
        const std::uint32_t raw = gids[i];
        // The flip bits share the number with the tile id and must be masked off before the
        // lookup; an id of 0 is an empty cell.
        const std::uint32_t gid = raw & TiledMap::kGidMask;
        if (gid == 0) continue;
        // Cells are stored row by row: with 10 columns, index 23 is column 3 of row 2.
        const int column = int(i % std::size_t(columns));
        const int row = int(i / std::size_t(columns));
        int local = 0;
        std::size_t index = 0;
        const TiledTileset* set = map_.tilesetOf(gid, local, &index);
        if (!set) {
            return fail("the tile at column " + std::to_string(column) + ", row " + std::to_string(row) + " has id " +
                        std::to_string(gid) + ", which no tileset of the map holds");
        }
        // A reference to the slot, so the assignment below also stores the new component for the
        // next tile of this tileset.
        TileLayerRenderer*& renderer = renderers[index];
        if (!renderer) {
            renderer = &layerObject.addComponent<TileLayerRenderer>();
            renderer->imagePath = set->imagePath;
            // Keeps the column count at 1 or more, since Tiled writes 0 columns for a tileset made
            // of separate pictures.
            renderer->imageColumns = std::max(1, set->columns);
            renderer->tileWidthPx = set->tileWidth;
            renderer->tileHeightPx = set->tileHeight;
            renderer->marginPx = set->margin;
            renderer->spacingPx = set->spacing;
            renderer->columns = columns;
            renderer->rows = rows;
            renderer->topLeft = map_.toWorld({0, 0});
            renderer->cellSize = map_.cellSize();
            renderer->tileSize = Vec2(float(set->tileWidth), float(set->tileHeight)) / map_.pixelsPerUnit;
            renderer->tint.a = opacity;
            renderer->order = int(order);
            // Sized for the whole layer, so the cell index is the same in every renderer; cells of
            // other tilesets keep the default TileCell.
            renderer->cells.assign(cells, TileCell{});
            // A hidden layer still gets its renderers, merely disabled, and its collision is built
            // regardless.
            renderer->setEnabled(visible);
        }
        renderer->cells[i] = TileCell{local, flipsOf(raw)};
        if (set->isImageCollection()) addPicture(*set, local, *renderer);

        const std::string& physics = layerPhysics.empty() ? set->physicsLayer : layerPhysics;
        // Without a physics layer from either the layer or the tileset, tiles are drawn but do not
        // collide.
        if (!collision || physics.empty() || !set->tileCollides(local)) continue;
        // A tileset's tiles always land in the same group: look it up once.
        if (groupOf[index] < 0) {
            const std::string& tag = layerTag.empty() ? set->tag : layerTag;
            auto found = std::find_if(groups.begin(), groups.end(),
                                      [&](const Group& x) { return x.physicsLayer == physics && x.tag == tag; });
            // If nothing matched, this is the current size of the list, the very index the new
            // group gets. It has to be computed before push_back, which may invalidate `found`.
            groupOf[index] = int(found - groups.begin());
            if (found == groups.end()) groups.push_back({physics, tag, std::vector<std::uint8_t>(cells, 0), {}, {}});
        }
        // Fetched again for each tile through its index, because adding a group can move the
        // others in memory.
        Group* g = &groups[std::size_t(groupOf[index])];
        const Vec2 drawn = drawnSizePx(*set, local);
        // A full box may go into the grid only if it is as large as a cell. On a 16 by 16 map, a
        // 16 by 32 tile reaches into the cell above and gets a box of its own.
        const bool fitsCell = int(drawn.x) == map_.tileWidth && int(drawn.y) == map_.tileHeight;
        if (fitsCell && set->tileIsFullBox(local))
            g->mergeable[i] = 1;
        else
            addTileShapes(*set, local, raw, column, row, *g);
    }
    // Runs after the whole pass, when the grids are complete and the number of groups, which
    // decides the names, is known.
    for (Group& g : groups) {
        if (!makeTerrain(g, layerObject.name(), columns, layerObject, groups.size() > 1, error)) return false;
    }
    return true;
}

// In an image collection the pictures differ in size, so the tile's own size is used if it is
// known; otherwise the tileset's common tile size applies.
Vec2 TiledTerrainBuilder::drawnSizePx(const TiledTileset& set, int local) {
    const TiledTile* tile = set.isImageCollection() ? set.tile(local) : nullptr;
    if (tile && tile->imageWidth > 0 && tile->imageHeight > 0) return Vec2(float(tile->imageWidth), float(tile->imageHeight));
    return Vec2(float(set.tileWidth), float(set.tileHeight));
}

// The list is indexed by local tile id and grows as needed: id 5 in a list of 3 makes it 6 long,
// with empty entries in the gaps. A filled path means the tile was met before and is left alone.
void TiledTerrainBuilder::addPicture(const TiledTileset& set, int local, TileLayerRenderer& renderer) const {
    if (renderer.pictures.size() <= std::size_t(local)) renderer.pictures.resize(std::size_t(local) + 1);
    TilePicture& picture = renderer.pictures[std::size_t(local)];
    if (!picture.path.empty()) return;
    picture.path = set.tile(local)->imagePath;
    picture.size = drawnSizePx(set, local) / map_.pixelsPerUnit;
}

bool TiledTerrainBuilder::makeTerrain(Group& group, const std::string& layerName, int columns, SceneObject& layerObject,
                                      bool several, std::string& error) {
    // With no lookup function set, every name counts as unknown and the layer fails with the
    // message below.
    const int physicsLayer = layers_ ? layers_(group.physicsLayer) : -1;
    if (physicsLayer < 0) {
        ContentSpot spot;
        spot.file = map_.shownFile;
        spot.layer = layerName;
        error = formatContentError(
            spot, "unknown physics layer '" + group.physicsLayer +
                      "' (from the tileset's or layer's \"layer\" property; names are in content/layers.json)");
        return false;
    }
    // A single group on layer "Ground" is named "Ground terrain"; with several, the tag or else
    // the physics layer tells them apart, as in "Ground (spikes)".
    const std::string name = several ? layerName + " (" + (group.tag.empty() ? group.physicsLayer : group.tag) + ")"
                                     : layerName + " terrain";
    SceneObject& terrain = builder_.makeObject(name, &layerObject);
    terrain.setLayer(physicsLayer);
    if (!group.tag.empty()) terrain.setTag(group.tag);
    auto& collider = terrain.addComponent<TerrainCollider>();
    // The grid starts at the map's top-left corner and uses the same cell indices as the layer, so
    // the flags need no conversion.
    collider.addTileGrid(group.mergeable, columns, map_.toWorld({0, 0}), map_.cellSize());
    for (const auto& [center, size] : group.boxes) collider.addBox(center, size);
    for (const std::vector<Vec2>& outline : group.polygons) collider.addPolygon(outline);
    // Adds to the running total instead of setting it, as a layer can produce several terrains.
    pieces_ += std::size_t(collider.shapeCount());
    return true;
}

}  // namespace deeplight
