/*
 * Moves its object once, on waking, to the last point of the line it is nested under; without such
 * a line it stays where it was placed.
 */
#include "mechanics/PathEnd.h"
#include "platform/ComponentRegistry.h"

#include "platform/content/MapShape.h"

namespace deeplight {

namespace {

/// The nearest ancestor placed as a line in the level editor.
const MapShape* drawnPath(const SceneObject& o) {
    // The search begins at the parent, so a shape on the object itself is not considered.
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        const MapShape* shape = p->getComponent<MapShape>();
        if (shape && shape->kind == MapShapeKind::Polyline && shape->points.size() >= 2) return shape;
    }
    return nullptr;
}

}  // namespace

void PathEnd::awake() {
    const MapShape* shape = drawnPath(object());
    if (!shape) return;
    const Transform& line = shape->object().transform();
    const Vec2 end = shape->points.back();
    // The point is relative to the line, so it is turned and then shifted: with the line at (10,
    // 5) rotated 90° about z, the end (3, 0) lands at (10, 8).
    const Vec3 world = line.position() + line.rotation() * Vec3(end.x, end.y, 0.0f);
    // Only x and y come from the line; the object keeps its own depth.
    transform().setPosition({world.x, world.y, transform().position().z});
}

void PathEnd::describe(TypeBuilder<PathEnd>&) {}

}  // namespace deeplight
