#include "mechanics/fittings/obrocswiat.h"
#include "platform/ComponentRegistry.h"

#include <glm/gtc/quaternion.hpp>

namespace deeplight {

void obrocswiat::start() {
    SceneObject* floor = podloga.get();
    if (!floor) return;
    Transform& t = floor->transform();
    // Multiplying on the right turns about the floor's own (local) axis.
    t.setLocalRotation(t.localRotation() * glm::angleAxis(kTurnDegrees * kDegToRad, Vec3(1.0f, 0.0f, 0.0f)));
}

void obrocswiat::describe(TypeBuilder<obrocswiat>& t) { t.field("podloga", &obrocswiat::podloga); }

}  // namespace deeplight
