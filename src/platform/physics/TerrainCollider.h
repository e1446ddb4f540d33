#pragma once
// The level's terrain: many boxes and polygons as one collider on one body.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace deeplight {

/// One body with many fixtures: Box2D handles a level of thousands of tiles
/// far better this way than with a body per tile. Shapes are in the object's
/// local space. Contact events treat the whole terrain as one collider: a
/// body sliding from tile to tile enters once.
class TerrainCollider : public Collider {
public:
    static void describe(TypeBuilder<TerrainCollider>& t);

    /// A box of full size `size` centred at `center`.
    void addBox(Vec2 center, Vec2 size);
    /// Any simple outline; split into convex pieces. False (nothing added)
    /// when it has no area.
    bool addPolygon(const std::vector<Vec2>& points);
    /// A grid of tiles, row by row from the top (Tiled's order): a non-zero
    /// cell is solid. Runs of solid cells are merged into as few boxes as a
    /// greedy sweep finds (fewer fixtures, fewer seams to snag on).
    /// `topLeft` is the top-left corner of cell (0, 0); y grows upwards in
    /// the world, so row r spans y from topLeft.y - r * cell.y down.
    void addTileGrid(const std::vector<std::uint8_t>& solid, int columns, Vec2 topLeft, Vec2 cellSize);
    void clear();
    /// Convex pieces held (boxes count one each).
    int shapeCount() const { return static_cast<int>(pieces_.size()); }

protected:
    void buildShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<ColliderShape> pieces_;
};

}  // namespace deeplight
