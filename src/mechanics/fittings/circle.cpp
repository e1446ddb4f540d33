/*
 * Recomputes the position each frame from centre, angle and radius, so only the angle accumulates.
 * If the centre object is gone, the orbit goes on around the last centre stored.
 */
#include "mechanics/fittings/circle.h"
#include "platform/ComponentRegistry.h"

#include <cmath>

#include "platform/Engine.h"

namespace deeplight {

void circle::frame() {
    if (const SceneObject* centre = boh.get()) {
        const Vec3 at = centre->transform().position();
        _centre = {at.x, at.y};
    }
    // At speed 2, a 0.02 s frame adds 0.04 radians, and a full turn takes about 3.14 s.
    _angle += RotateSpeed * engine().clock().deltaTime();
    // sin for x and cos for y: angle 0 is straight above, growing clockwise.
    transform().setPosition({_centre.x + std::sin(_angle) * Radius, _centre.y + std::cos(_angle) * Radius, 0.0f});
}

void circle::describe(TypeBuilder<circle>& t) {
    t.field("RotateSpeed", &circle::RotateSpeed)
        .field("Radius", &circle::Radius)
        .field("boh", &circle::boh)
        .field("_centre", &circle::_centre)
        .field("_angle", &circle::_angle);
}

}  // namespace deeplight
