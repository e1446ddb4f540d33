/*
 * Turns an outline into convex collider shapes, splitting it on first need and keeping the pieces
 * until the outline differs from the one they were made from.
 */
#include "platform/physics/PolygonCollider.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/physics/PolygonSplitter.h"

namespace deeplight {

void PolygonCollider::describe(TypeBuilder<PolygonCollider>& t) {
    describeCommon(t);
    t.field("points", &PolygonCollider::points_);
}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

int PolygonCollider::pieceCount() const {
    split();
    return static_cast<int>(pieces_.size());
}

void PolygonCollider::split() const {
    // The outline may also have been written as a field; compare, then cache.
    if (splitDone_ && splitFrom_ == points_) return;
    pieces_.clear();
    splitFrom_ = points_;
    // Set before the split, so an outline without area is logged once rather than on every call.
    splitDone_ = true;
    if (!PolygonSplitter::split(points_, pieces_)) {
        engine().log().write("PolygonCollider of '" + object().name() + "': the outline has no area; it collides with nothing");
    }
}

void PolygonCollider::buildShapes(std::vector<ColliderShape>& out) const {
    split();
    // Appends, leaving shapes already in `out` in place.
    out.insert(out.end(), pieces_.begin(), pieces_.end());
}

}  // namespace deeplight
