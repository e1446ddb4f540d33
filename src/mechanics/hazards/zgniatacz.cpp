#include "mechanics/hazards/zgniatacz.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/PathEasing.h"
#include "mechanics/PathMove.h"
#include "platform/Engine.h"

namespace deeplight {

namespace {
/// A wave of length 2 clamped at 1: one unit striking, two held, one returning.
constexpr float kWaveLength = 2.0f;
}  // namespace

void zgniatacz::start() {
    frometh = transform().position();
    untoeth = farEnd ? farEnd->transform().position() : frometh;
}

Vec3 zgniatacz::positionAt(double timeSec) const {
    const float s = path::easedFraction(path::cyclesOf(timeSec, secondsForOneLength), kWaveLength);
    return path::lerp(frometh, untoeth, s);
}

void zgniatacz::physicsStep() {
    // Inside a step the clock reads the step's end, which the block reaches.
    path::moveTo(object(), positionAt(engine().clock().time()));
}

void zgniatacz::describe(TypeBuilder<zgniatacz>& t) {
    t.required("farEnd", &zgniatacz::farEnd)
        .field("frometh", &zgniatacz::frometh)
        .field("untoeth", &zgniatacz::untoeth)
        .field("secondsForOneLength", &zgniatacz::secondsForOneLength);
}

}  // namespace deeplight
