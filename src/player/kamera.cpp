/*
 * Moves the camera rig by easing toward a target in physics steps. At start it can also still the
 * rig's animator, which leaves the follow itself running.
 */
#include "player/kamera.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/OptionSettings.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"

namespace deeplight {

void kamera::start() {
    if (!optionOn(engine().prefs(), options::kNoShake)) return;
    // The rig's animator moves only its camera child about its rest; frozen, the view stays steady.
    if (auto* animator = object().getComponent<Animator>()) animator->setEnabled(false);
    // Stopping the animator does not recentre the children, so x and y are zeroed here. The local
    // z stays, as it holds the camera's depth.
    for (SceneObject* child : object().children()) {
        const Vec3 at = child->transform().localPosition();
        child->transform().setLocalPosition({0.0f, 0.0f, at.z});
    }
}

void kamera::physicsStep() {
    const SceneObject* target = objectToFollow.get();
    if (!target) return;
    // The clamp keeps a long step from overshooting. At speed 2 and a 0.02 s step f is 0.04, so a
    // gap of 1 unit shrinks to 0.96.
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
