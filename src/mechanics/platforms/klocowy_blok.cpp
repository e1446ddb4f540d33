/*
 * Computes the block's place afresh from game time each frame, so no progress is stored and no
 * step error builds up. start() must fix both path ends first; frame() then passes the clock to
 * positionAt().
 */
#include "mechanics/platforms/klocowy_blok.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/PathEasing.h"
#include "mechanics/PathMove.h"
#include "platform/Engine.h"

namespace deeplight {

namespace {
constexpr float kWaveLength = 1.0f;
}  // namespace

void klocowy_blok::start() {
    if (SceneObject* camera = kamerka.get(); camera && camera->parent()) camera->setParent(nullptr, true);
    frometh = transform().position();
    // Without a far end both ends are equal, so the block stays where it stands.
    untoeth = farEnd ? farEnd->transform().position() : frometh;
}

Vec3 klocowy_blok::positionAt(double timeSec) const {
    const float s = path::easedFraction(path::cyclesOf(timeSec, secondsForOneLength), kWaveLength);
    return path::lerp(frometh, untoeth, s);
}

void klocowy_blok::frame() { path::moveTo(object(), positionAt(engine().clock().time())); }

void klocowy_blok::describe(TypeBuilder<klocowy_blok>& t) {
    t.required("farEnd", &klocowy_blok::farEnd)
        .field("frometh", &klocowy_blok::frometh)
        .field("untoeth", &klocowy_blok::untoeth)
        .field("secondsForOneLength", &klocowy_blok::secondsForOneLength)
        .field("kamerka", &klocowy_blok::kamerka);
}

}  // namespace deeplight
