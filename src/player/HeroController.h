#pragma once
// The alternate heroine controller of the scenes built around the kill zone
// (`dead`), the wall cling and the rope: she walks, jumps at most every
// 0.8 s (in the air too), dashes, crouches while moving, and swims in
// water. She reads keys and the engine's actions directly, and faces left
// or right by the sign of her horizontal scale.
#include "platform/Assets.h"
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;
class PhysicsBody;

class HeroController : public Component {
public:
    Ref<Animator> anim;                ///< her animator, fetched at start
    Ref<PhysicsBody> rBody;            ///< her body, fetched at start
    float hSpeed = 0.0f;               ///< walking speed this frame, units/s (2 on land, 0.8 in water)
    float jumpForce = 232.0f;          ///< upward force of a jump, pushed for one physics step, N
    float dashSpeed = 8.0f;            ///< dash speed, units/s
    float startDashTime = 0.2f;        ///< dash length at start, s; then the game time of the dash's start
    float dashTime = 0.0f;             ///< dash duration, s (from startDashTime at start)
    float timeBetweenSteps = 0.8f;     ///< least time between two jumps, s
    float timeBetweenStepss = 0.8f;    ///< least time between two dashes, s
    float lastStep = 0.0f;             ///< game time of the last jump, s
    float lastStepp = 0.0f;            ///< game time of the last dash, s
    SoundId clip;                      ///< played at her position on each jump
    ObjectRef swish;                   ///< dash effect
    ObjectRef dashDymek;               ///< dash smoke
    bool ground = false;               ///< landed: set by a collision, cleared by a jump press
    bool canMove = true;               ///< movement allowed (the kill zone clears and sets it)
    bool canMove2 = true;              ///< false switches the controller off when she stops
    bool prolog = false;               ///< stopped pose: "idle" when set, else "wspinanieStay"
    bool water = false;                ///< swimming poses, no jumps or dashes
    bool wall = false;                 ///< clinging to a wall (written by the wall cling)

    /// The controller that started last; none once gone.
    static Ref<HeroController> instance;

    static constexpr float kLandSpeed = 2.0f;        ///< walking speed on land, units/s
    static constexpr float kWaterSpeed = 0.8f;       ///< walking speed in water, units/s
    static constexpr float kSmokeSec = 0.45f;        ///< dash start to hiding the dash effects
    static constexpr Vec2 kCrouchSize{0.5f, 0.5f};   ///< her box while crouching

    /// Hides the dash effects.
    void zgasDymek();
    /// Her standing box size, taken at start: what standing up gives back.
    Vec2 standingSize() const { return standingSize_; }

    void start() override;
    void frame() override;
    void onCollisionEnter(const Contact& contact) override;
    static void describe(TypeBuilder<HeroController>& t);

private:
    /// False when she is held still this frame.
    bool stepStopped();
    void footsteps();
    void walkAndFace(float h);
    void jump();
    void dash(float h);
    void crouch(float h);
    void applyDash();
    void setBoxStanding(bool standing);

    Vec2 standingSize_{1.0f, 1.0f};
    Vec2 standingOffset_{0.0f, 0.0f};
    bool dashing_ = false;
    float dashDirection_ = 0.0f;
};

}  // namespace deeplight
