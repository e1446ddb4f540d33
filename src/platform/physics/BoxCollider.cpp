/*
 * Supplies one rectangle centred on the local origin; a new size goes through shapeChanged, so a
 * registered collider is marked dirty in its world.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/ComponentRegistry.h"

namespace deeplight {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCommon(t);
    t.field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::buildShapes(std::vector<ColliderShape>& out) const {
    out.push_back(ColliderShape::box({0.0f, 0.0f}, size_));
}

}  // namespace deeplight
