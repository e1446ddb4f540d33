#pragma once
// A circle collider.
#include "platform/physics/Collider.h"

namespace deeplight {

/// Under a non-uniform scale the circle stays round, with the radius times
/// the larger of the two scales.
class CircleCollider : public Collider {
public:
    static void describe(TypeBuilder<CircleCollider>& t);

    /// Local units.
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void buildShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace deeplight
