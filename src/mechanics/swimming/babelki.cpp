/*
 * Closes a fixed share of the gap to a target in each physics step, leaving z alone.
 */
#include "mechanics/swimming/babelki.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>

#include "platform/Engine.h"

namespace deeplight {

void babelki::physicsStep() {
    const SceneObject* target = objectToFollow.get();
    if (!target) return;
    // At speed 2 and a 0.02 s step this is 0.04; the upper bound prevents overshooting the target.
    const float t = std::clamp(speed * engine().clock().deltaTime(), 0.0f, 1.0f);
    const Vec3 from = transform().position();
    const Vec3 to = target->transform().position();
    transform().setPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z});
}

void babelki::describe(TypeBuilder<babelki>& t) {
    t.field("objectToFollow", &babelki::objectToFollow).field("speed", &babelki::speed);
}

}  // namespace deeplight
