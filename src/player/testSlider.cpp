/*
 * Slides the object toward its target each frame at a capped speed, in all three axes.
 */
#include "player/testSlider.h"
#include "platform/ComponentRegistry.h"

#include <glm/geometric.hpp>

#include "platform/Engine.h"

namespace deeplight {

void testSlider::frame() {
    const SceneObject* to = target.get();
    if (!to) return;
    const Vec3 p = transform().position();
    const Vec3 gap = to->transform().position() - p;
    const float length = glm::length(gap);
    const float reach = speed * engine().clock().deltaTime() * kUnitsPerSpeed;
    // The first branch lands exactly on the target and also keeps a zero length out of the
    // division. Speed 0.01 over 0.02 s allows 0.1 units.
    transform().setPosition(length <= reach ? p + gap : p + gap * (reach / length));
}

void testSlider::describe(TypeBuilder<testSlider>& t) {
    t.field("target", &testSlider::target).field("speed", &testSlider::speed);
}

}  // namespace deeplight
