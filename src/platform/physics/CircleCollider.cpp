/*
 * Supplies one circle centred on the local origin, and marks a registered collider dirty when the
 * radius changes.
 */
#include "platform/physics/CircleCollider.h"

#include "platform/ComponentRegistry.h"

namespace deeplight {

void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
    describeCommon(t);
    t.field("radius", &CircleCollider::radius_);
}

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider::buildShapes(std::vector<ColliderShape>& out) const {
    // A zero, negative or NaN radius adds no shape at all.
    if (radius_ > 0.0f) out.push_back(ColliderShape::circle({0.0f, 0.0f}, radius_));
}

}  // namespace deeplight
