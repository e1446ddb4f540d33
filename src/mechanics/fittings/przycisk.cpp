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
    if (turningOn) countdownStarted_ = false;
    return turningOn;
}

void przycisk::raiseDoor() {
    SceneObject* door = drzwi.get();
    // Once the door is gone the rise has nothing left to do: without this the
    // door's sound would be shown by every frame and hidden again at its end.
    if (!door || !door->activeInHierarchy()) return;
    Transform& t = door->transform();
    t.setPosition(t.position() + t.up() * (kRiseSpeed * engine().clock().deltaTime()));
    setActive(drzwiSFX, true);
    // One countdown per switch-on: the first one hides the door, so a second
    // one started on a later rising frame would only hide it again.
    if (!countdownStarted_) {
        countdownStarted_ = true;
        startSequence(hideDoorLater());
    }
}

void przycisk::onDisable() {
    // Switching the object off ends the countdown: the next rise starts one again.
    countdownStarted_ = false;
}

Sequence przycisk::hideDoorLater() {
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
