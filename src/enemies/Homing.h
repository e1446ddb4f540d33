#pragma once
// The homing step the shot and the thrown missile share: x and y close the
// fraction speed · step time (at most all) of the gap to the target, and z
// becomes 0. It closes in ever more slowly and never overshoots.
#include <algorithm>

#include "platform/SceneObject.h"

namespace deeplight {

inline void homeToward(Transform& self, const SceneObject* target, float speed, float stepSec) {
    if (!target) return;
    const float f = std::clamp(speed * stepSec, 0.0f, 1.0f);
    const Vec3 p = self.position();
    const Vec3 to = target->transform().position();
    self.setPosition({p.x + (to.x - p.x) * f, p.y + (to.y - p.y) * f, 0.0f});
}

}  // namespace deeplight
