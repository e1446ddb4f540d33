/*
 * Holds the steps the spike traps share. The trap passes itself in, so the scheduled release runs
 * on that same component.
 */
#include "mechanics/hazards/SpikeRelease.h"

#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight::spikes {

void setShake(const Ref<Animator>& camera, bool on) {
    if (Animator* a = camera.get()) a->setBool(kShake, on);
}

void springTrap(Component& trap, const Ref<Animator>& camera, const Ref<AudioSource>& sound, float releaseDelaySec) {
    setShake(camera, true);
    // Found by name, so the trap must describe an operation called "DoSomething".
    trap.schedule(kReleaseStep, releaseDelaySec);
    if (AudioSource* s = sound.get()) s->play();
}

void release(const ObjectRef& spike, float gravityScale) {
    SceneObject* o = spike.get();
    // An empty reference or a spike without a body is skipped.
    if (PhysicsBody* body = o ? o->getComponent<PhysicsBody>() : nullptr) body->setGravityScale(gravityScale);
}

}  // namespace deeplight::spikes
