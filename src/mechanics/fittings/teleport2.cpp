/*
 * An entry sets tepnij and starts hold(); while the flag is set, each physics step writes the
 * heroine's position again, so she cannot walk or fall away. After kHoldSec, hold() clears the
 * flag and the effect's bool together.
 */
#include "mechanics/fittings/teleport2.h"
#include "platform/ComponentRegistry.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"

namespace deeplight {

void teleport2::start() {
    audioData = object().getComponent<AudioSource>();
    // The field is described, so scene data may have set it; clearing it here keeps a hold from
    // beginning before an entry.
    tepnij = false;
}

void teleport2::onTriggerEnter(const Contact&) {
    if (AudioSource* sound = audioData.get()) sound->play();
    tepnij = true;
    if (Animator* a = anim2.get()) a->setBool(kTeleportBool, true);
    // Her collider goes off and, as the sequence's first step, on again: she
    // leaves every contact of the spot she was taken from.
    setHeroineColliderEnabled(false);
    startSequence(hold());
}

Sequence teleport2::hold() {
    setHeroineColliderEnabled(true);
    co_await waitReal(kHoldSec);
    tepnij = false;
    if (Animator* a = anim2.get()) a->setBool(kTeleportBool, false);
}

void teleport2::setHeroineColliderEnabled(bool on) {
    SceneObject* heroine = bohaterka.get();
    // Does nothing if the heroine reference is empty or she has no BoxCollider.
    if (auto* box = heroine ? heroine->getComponent<BoxCollider>() : nullptr) box->setEnabled(on);
}

void teleport2::physicsStep() {
    if (!tepnij) return;
    SceneObject* heroine = bohaterka.get();
    const SceneObject* destination = to.get();
    if (!heroine || !destination) return;
    const Vec3 at = destination->transform().position();
    // The marker's z is dropped: one at (4, 7, 3) puts her at (4, 7, 0).
    heroine->transform().setPosition({at.x, at.y, 0.0f});
}

void teleport2::describe(TypeBuilder<teleport2>& t) {
    t.field("to", &teleport2::to)
        .field("bohaterka", &teleport2::bohaterka)
        .field("tepnij", &teleport2::tepnij)
        .field("anim2", &teleport2::anim2)
        .field("audioData", &teleport2::audioData);
}

}  // namespace deeplight
