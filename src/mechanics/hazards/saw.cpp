#include "mechanics/hazards/saw.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/PathEasing.h"
#include "mechanics/PathMove.h"
#include "platform/Engine.h"

namespace deeplight {

namespace {
/// The saw's wave rises over one length and falls over the next.
constexpr float kWaveLength = 1.0f;
}  // namespace

void saw::start() {
    frometh = transform().position();
    untoeth = farEnd ? farEnd->transform().position() : frometh;
}

Vec3 saw::positionAt(double timeSec) const {
    const float s = path::easedFraction(path::cyclesOf(timeSec, secondsForOneLength), kWaveLength);
    return path::lerp(frometh, untoeth, s);
}

void saw::frame() {
    const Clock& clock = engine().clock();
    path::moveTo(object(), positionAt(clock.time()));
    Transform& t = transform();
    const Quat spin = glm::angleAxis(glm::radians(kSpinDegreesPerSec * clock.deltaTime()), Vec3(0, 0, 1));
    t.setRotation(spin * t.rotation());  // about the world axis that faces the camera
}

void saw::describe(TypeBuilder<saw>& t) {
    t.required("farEnd", &saw::farEnd)
        .field("frometh", &saw::frometh)
        .field("untoeth", &saw::untoeth)
        .field("secondsForOneLength", &saw::secondsForOneLength);
}

}  // namespace deeplight
