/*
 * Steers a drone with one decision per physics step: out of range it chases, in range it starts a
 * delayed lunge. The atak flag links the two, since chase() clears it and a lunge still waiting
 * then does nothing unless she has come close again. The step ends with the life timer and the
 * return to the start position, which therefore override the movement made before them.
 */
#include "player/objekt_follow.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "player/PlayerController.h"

namespace deeplight {

void objekt_follow::start() {
    pozycjaX = transform().position();
    if (!anima) anima = object().getComponent<Animator>();
    if (!target) target = scene().findWithTag("Player");
}

float objekt_follow::flatDistanceTo(const SceneObject& other) const {
    const Vec3 a = transform().position();
    const Vec3 b = other.transform().position();
    return std::hypot(b.x - a.x, b.y - a.y);
}

void objekt_follow::physicsStep() {
    timeLeft -= engine().clock().deltaTime();
    if (const SceneObject* t = target.get()) {
        // Depth is ignored, and a distance of exactly 1 counts as close.
        if (flatDistanceTo(*t) > kCloseDistance) {
            chase(t->transform().position());
        } else {
            if (Animator* a = anima.get()) a->setBool("blisko", true);
            atak = true;
            // Each close step starts its own run, so staying in range brings a series of small
            // moves after the wait, not a single jump.
            startSequence(lunge());
        }
    }
    if (timeLeft < 0.0f) {
        object().setActive(false);
        // Dropping the target also makes the test below fail, so an expired drone is not switched
        // on again in this step.
        target = ObjectRef{};
    }
    const PlayerController* heroine = PlayerController::instance.get();
    if (heroine && heroine->death && target) {
        transform().setPosition(pozycjaX);
        object().setActive(true);
    }
}

void objekt_follow::chase(const Vec3& to) {
    atak = false;
    if (Animator* a = anima.get()) a->setBool("blisko", false);
    const Vec3 p = transform().position();
    const Vec2 gap{to.x - p.x, to.y - p.y};
    const float length = std::hypot(gap.x, gap.y);
    const float reach = speed * engine().clock().deltaTime();
    // Landing on the target when it is within reach prevents overshoot. At speed 3 and a 0.02 s
    // step reach is 0.06, so a gap of 3 units is closed by a fiftieth.
    const Vec2 next = length <= reach ? Vec2{to.x, to.y} : Vec2{p.x, p.y} + gap * (reach / length);
    transform().setPosition({next.x, next.y, 0.0f});
    // One pending hide is enough: the first one due hides the drone, and a
    // hidden drone takes no more steps. Scheduling one per far step piled up
    // thousands of runs that all did the same thing.
    if (!isScheduled("odliczZnikniecieDrona")) schedule("odliczZnikniecieDrona", kHideAfterSec);
    Vec3 s = transform().localScale();
    // Taking the absolute value first keeps repeated steps from flipping the sprite back and
    // forth. A heroine to the right gives a negative x scale.
    s.x = (next.x < to.x ? -1.0f : 1.0f) * std::abs(s.x);
    transform().setLocalScale(s);
}

Sequence objekt_follow::lunge() {
    co_await waitReal(kLungeWaitSec);
    const SceneObject* t = target.get();
    // Everything is checked afresh because she may have moved away or vanished during the wait.
    if (atak && t && flatDistanceTo(*t) < kCloseDistance) {
        // A frame of 1/60 s gives f = 0.33, a third of the remaining gap; frames of 0.05 s or
        // longer close it fully.
        const float f = std::clamp(engine().clock().deltaTime() * kLungeRate, 0.0f, 1.0f);
        const Vec3 p = transform().position();
        const Vec3 to = t->transform().position();
        transform().setPosition({p.x + (to.x - p.x) * f, p.y + (to.y - p.y) * f, 0.0f});
    } else {
        atak = false;
    }
}

void objekt_follow::odliczZnikniecieDrona() { object().setActive(false); }

void objekt_follow::describe(TypeBuilder<objekt_follow>& t) {
    t.field("speed", &objekt_follow::speed)
        .field("target", &objekt_follow::target)
        .field("anima", &objekt_follow::anima)
        .field("timeLeft", &objekt_follow::timeLeft)
        .operation("odliczZnikniecieDrona", &objekt_follow::odliczZnikniecieDrona);
}

}  // namespace deeplight
