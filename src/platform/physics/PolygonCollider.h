#pragma once
// A collider of any simple outline.
#include <vector>

#include "platform/physics/Collider.h"

namespace deeplight {

/// An outline of more than eight corners, or a concave one, is split into
/// convex pieces; the pieces still count as one collider for contact events.
/// A degenerate outline (fewer than three distinct corners, no area) gives
/// no shape and one log line.
class PolygonCollider : public Collider {
public:
    static void describe(TypeBuilder<PolygonCollider>& t);

    /// The outline in local space, without the offset (either winding).
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    /// Number of convex pieces the outline was split into.
    int pieceCount() const;

protected:
    void buildShapes(std::vector<ColliderShape>& out) const override;

private:
    void split() const;

    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable std::vector<Vec2> splitFrom_;          // the outline the pieces were made from
    mutable std::vector<ColliderShape> pieces_;
    mutable bool splitDone_ = false;
};

}  // namespace deeplight
