#include "player/kamera.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>

#include "platform/Engine.h"

namespace deeplight {

void kamera::physicsStep() {
    const SceneObject* target = objectToFollow.get();
    if (!target) return;
    const float f = std::clamp(speed * engine().clock().deltaTime(), 0.0f, 1.0f);
    const Vec3 to = target->transform().position();
    Vec3 p = transform().position();
    p.x += (to.x - p.x) * f;
    p.y += (to.y - p.y) * f;
    transform().setPosition(p);
}

void kamera::describe(TypeBuilder<kamera>& t) {
    t.field("objectToFollow", &kamera::objectToFollow).field("speed", &kamera::speed);
}

}  // namespace deeplight
