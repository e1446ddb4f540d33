#include "mechanics/fittings/przycisk.h"
#include "platform/ComponentRegistry.h"

#include "mechanics/fittings/FittingSwitches.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight {

using fittings::showAgain;

bool przycisk::isOn() const {
    const auto* sprite = object().getComponent<SpriteRenderer>();
    return sprite && sprite->sprite == switchOn;
}

void przycisk::frame() {
    if (engine().input().getKeyDown(kSwitchKey) && !flip()) return;
    if (otworz) raiseDoor();
}

bool przycisk::flip() {
    const bool turningOn = !isOn();
    showAgain(przyciskSFX);
    if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->sprite = turningOn ? switchOn : switchOff;
    otworz = turningOn;
    return turningOn;
}

void przycisk::raiseDoor() {
    SceneObject* door = drzwi.get();
    // Once the door is gone the rise has nothing left to do: without this the
    // door's sound would be shown by every frame and hidden again at its end.
    if (!door || !door->activeInHierarchy()) return;
    Transform& t = door->transform();
    t.setPosition(t.position() + t.up() * (kRiseSpeed * engine().clock().deltaTime()));
    startSequence(hideDoorLater());
}

Sequence przycisk::hideDoorLater() {
    // Its first step runs at once, within the rising frame.
    setActive(drzwiSFX, true);
    co_await waitReal(kDoorGoneSec);
    setActive(drzwi, false);
    setActive(drzwiSFX, false);
}

void przycisk::describe(TypeBuilder<przycisk>& t) {
    t.field("switchOn", &przycisk::switchOn)
        .field("switchOff", &przycisk::switchOff)
        .field("otworz", &przycisk::otworz)
        .field("drzwi", &przycisk::drzwi)
        .field("przyciskSFX", &przycisk::przyciskSFX)
        .field("drzwiSFX", &przycisk::drzwiSFX);
}

}  // namespace deeplight
