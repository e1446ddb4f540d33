/*
 * Keeps the terrain as one growing list of convex pieces in local space. Boxes, split polygons and
 * merged tile runs are all appended to it, and each successful change ends in shapeChanged().
 * buildShapes() then copies the list out without altering it.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/ComponentRegistry.h"
#include "platform/physics/PolygonSplitter.h"

namespace deeplight {

void TerrainCollider::describe(TypeBuilder<TerrainCollider>& t) { describeCommon(t); }

void TerrainCollider::addBox(Vec2 center, Vec2 size) {
    pieces_.push_back(ColliderShape::box(center, size));
    shapeChanged();
}

bool TerrainCollider::addPolygon(const std::vector<Vec2>& points) {
    // A failed split appends nothing, so the pieces are unchanged and there is nothing to
    // announce.
    if (!PolygonSplitter::split(points, pieces_)) return false;
    shapeChanged();
    return true;
}

void TerrainCollider::addTileGrid(const std::vector<std::uint8_t>& solid, int columns, Vec2 topLeft, Vec2 cellSize) {
    if (columns <= 0) return;
    // Integer division leaves out an incomplete last row: 10 cells in 4 columns give 2 rows, and
    // the last two cells are ignored.
    const int rows = static_cast<int>(solid.size()) / columns;
    std::vector<bool> used(solid.size(), false);
    auto isFree = [&](int r, int c) {
        const std::size_t i = static_cast<std::size_t>(r) * columns + c;
        return solid[i] != 0 && !used[i];
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!isFree(r, c)) continue;
            // Widest run along the row, then as many rows down as the whole run fits.
            int width = 1;
            while (c + width < columns && isFree(r, c + width)) ++width;
            int height = 1;
            while (r + height < rows) {
                bool fits = true;
                for (int k = 0; k < width && fits; ++k) fits = isFree(r + height, c + k);
                if (!fits) break;
                ++height;
            }
            // Claimed cells stop being free, so no later box can overlap this one.
            for (int dr = 0; dr < height; ++dr) {
                for (int k = 0; k < width; ++k) used[static_cast<std::size_t>(r + dr) * columns + c + k] = true;
            }
            const Vec2 size{width * cellSize.x, height * cellSize.y};
            // With unit cells and topLeft (0, 0), a run 3 wide and 1 high from r = 1, c = 2 has
            // its centre at (3.5, -1.5).
            const Vec2 center{topLeft.x + c * cellSize.x + size.x * 0.5f, topLeft.y - r * cellSize.y - size.y * 0.5f};
            pieces_.push_back(ColliderShape::box(center, size));
        }
    }
    shapeChanged();
}

void TerrainCollider::clear() {
    pieces_.clear();
    shapeChanged();
}

void TerrainCollider::buildShapes(std::vector<ColliderShape>& out) const {
    out.insert(out.end(), pieces_.begin(), pieces_.end());
}

}  // namespace deeplight
