#pragma once
// A hostile drone: it chases the heroine at `speed`, and once within 1 unit
// it lunges at her after 2.2 s of real time. It hides for good 20 s after its
// first step far from her, or when its 30 s of life run out; while she is
// dead it waits at its start. Whether it harms her is a trigger tagged
// "przeszkoda" on it.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class objekt_follow : public Component {
public:
    float speed = 3.0f;    ///< chase speed, units/s
    ObjectRef target;      ///< what it chases: the object tagged "Player", found at start
    Ref<Animator> anima;   ///< its own animator: bool "blisko" (close)
    bool atak = false;     ///< close enough to lunge
    Vec3 pozycjaX{0, 0, 0};  ///< where it waits while the heroine is dead: its start
    float timeLeft = 30.0f;  ///< life time left, s

    static constexpr float kCloseDistance = 1.0f;   ///< at or within this it stops chasing, units
    static constexpr float kHideAfterSec = 20.0f;   ///< first far step to hiding, game time
    static constexpr double kLungeWaitSec = 2.2;    ///< close to lunge, real time
    static constexpr float kLungeRate = 20.0f;      ///< lunge: fraction of the gap per second of frame time

    /// Hides the drone (scheduled 20 s after its first far step).
    void odliczZnikniecieDrona();

    void start() override;
    void physicsStep() override;
    static void describe(TypeBuilder<objekt_follow>& t);

private:
    void chase(const Vec3& to);
    float flatDistanceTo(const SceneObject& other) const;
    Sequence lunge();
};

}  // namespace deeplight
