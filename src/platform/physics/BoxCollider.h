#pragma once
// A rectangle collider.
#include "platform/physics/Collider.h"

namespace deeplight {

class BoxCollider : public Collider {
public:
    static void describe(TypeBuilder<BoxCollider>& t);

    /// Full width and height, local units (scaled by the object's scale).
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void buildShapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace deeplight
