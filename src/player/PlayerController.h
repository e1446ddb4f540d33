#pragma once
// The heroine's controller: walking, the counted and buffered jump with its
// variable height, wall slides and wall jumps, the timed dash with its
// after-images and camera shake, a reduced swimming mode, and her death and
// respawn at the checkpoints. One per level scene, on the object named and
// tagged "Player", beside her physics body, box collider and animator.
#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/LayerMask.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace deeplight {

class PhysicsBody;
class Animator;
class BoxCollider;

/// What the heroine is doing, for readers that want one answer (the camera,
/// the replay's end state, debugging). Swimming and dead come from `water`
/// and `death`, which other components write; a dash started from a wall
/// slide counts as dashing.
enum class HeroineMode { Walking, WallSliding, Dashing, Swimming, Dead };

class PlayerController : public Component {
public:
    // ---- Tuning, set per placed object (units are world units and seconds).
    int amountOfJumps = 1;                      ///< jumps granted each time she stands on ground
    float movementSpeed = 10.0f;                ///< walking speed, units/s; others write it (water, level exit)
    float jumpForce = 16.0f;                    ///< upward speed of a normal jump, units/s
    float groundCheckRadius = 0.25f;            ///< radius of the ground-check circle, units
    float wallCheckDistance = 0.6f;             ///< length of the wall-check ray, units
    float wallSlideSpeed = 2.0f;                ///< fastest fall while wall-sliding, units/s
    float airDragMultiplier = 0.95f;            ///< horizontal speed factor per step in the air without input
    float variableJumpHeightMultiplier = 0.5f;  ///< vertical speed factor when the jump is let go early
    float wallJumpForce = 18.0f;                ///< strength of the wall-jump impulse, mass·units/s
    Vec2 wallJumpDirection{1.0f, 2.0f};         ///< direction of the wall-jump impulse; unit length after start
    float jumpTimerSet = 0.15f;                 ///< jump buffer length, s
    float turnTimerSet = 0.1f;                  ///< walking and turning lock after pressing away from a wall, s
    float wallJumpTimerSet = 0.5f;              ///< window after a wall jump for the push-back cancel, s
    float dashTime = 0.2f;                      ///< dash duration, s
    float dashSpeed = 25.0f;                    ///< dash speed, units/s
    float distanceBetweenImages = 0.5f;         ///< horizontal spacing of after-images, units
    float dashCoolDown = 1.0f;                  ///< least time from one dash start to the next, s
    ObjectRef groundCheck;                      ///< centre of the ground-check circle, at her feet
    ObjectRef wallCheck;                        ///< origin of the wall-check ray
    LayerMask whatIsGround;                     ///< the layers that count as ground
    LayerMask whatIsWall;                       ///< the layers that count as wall
    ObjectRef dashDym;                          ///< dash effect, shown while a dash lasts
    ObjectRef dashDymek;                        ///< smoke, hidden 1.5 s after an after-image is placed
    Ref<Animator> deathKamera;                  ///< camera rig: "shake", "smierc", "predkosc", "kamera_idle"

    // ---- Death and respawn wiring.
    ObjectRef checkpoint1;                      ///< respawn point 1; reached while active in the scene
    ObjectRef checkpoint2;                      ///< respawn point 2
    ObjectRef checkpoint3;                      ///< respawn point 3
    ObjectRef deathCzerwoneTlo;                 ///< full-screen red death overlay
    Ref<Animator> deathAnimacjaGracza;          ///< her death animation: bool "dead"
    ObjectRef groundBada;                       ///< hidden at every death

    // ---- Run-time state.
    Ref<PhysicsBody> rb;                        ///< her body, fetched at start
    Ref<Animator> anim;                         ///< her animator, fetched at start
    float movementInputDirection = 0.0f;        ///< this frame's "Horizontal" value, -1 to 1
    int facingDirection = 1;                    ///< +1 facing right, -1 facing left
    bool isFacingRight = true;                  ///< facingDirection == +1
    int amountOfJumpsLeft = 0;                  ///< jumps left before landing again
    bool canNormalJump = false;                 ///< amountOfJumpsLeft > 0, refreshed every frame
    bool canWallJump = false;                   ///< set while touching a wall; cleared only while swimming
    bool isAttemptingToJump = false;            ///< a jump press waits in the buffer
    float jumpTimer = 0.0f;                     ///< time left in the jump buffer, s
    bool checkJumpMultiplier = false;           ///< the current jump may still be cut short
    float turnTimer = 0.0f;                     ///< time left in the wall-turn lock, s
    float wallJumpTimer = 0.0f;                 ///< time left in the wall-jump window, s
    bool hasWallJumped = false;                 ///< a wall jump happened and its window is open
    int lastWallJumpDirection = 0;              ///< direction away from the wall of the last wall jump
    bool isGrounded = false;                    ///< result of the last ground check
    bool isTouchingWall = false;                ///< result of the last wall check
    bool isWalking = false;                     ///< |horizontal speed| >= 0.01
    bool isWallSliding = false;                 ///< sliding down a wall this frame
    bool canMove = true;                        ///< input sets the horizontal speed
    bool canFlip = false;                       ///< turning allowed (the first frame allows it)
    bool isDashing = false;                     ///< a dash is under way
    float dashTimeLeft = 0.0f;                  ///< s
    double lastDash = kNeverDashed;             ///< game time of the last dash start, s
    float lastImageXpos = 0.0f;                 ///< x of the last after-image
    bool water = false;                         ///< in a swimming zone (written by the zone)

    bool death = false;                         ///< dead, waiting for respawn or reload
    bool funkcja = false;                       ///< the death statistic was counted in this scene
    int jakicheckpoint = 0;                     ///< respawn slot of the last death: 0 none, 1-3
    int bakterie_licz = 0;                      ///< "ilesmierci" as read back after counting

    /// The controller that started last (one heroine per scene); none once gone.
    static Ref<PlayerController> instance;

    // ---- Operations.
    void Flip();
    void DisableFlip() { canFlip = false; }
    void EnableFlip() { canFlip = true; }
    int GetFacingDirection() const { return facingDirection; }
    void zgasShake();
    void zgasDymek();
    /// Death effects, then respawn at the highest checkpoint reached or reload.
    void smierc();
    void checkpointt1() { respawnAt(1); }
    void checkpointt2() { respawnAt(2); }
    void checkpointt3() { respawnAt(3); }
    /// Reloads the active scene (no checkpoint reached).
    void DoSomething();

    HeroineMode mode() const;

    void start() override;
    void frame() override;
    void physicsStep() override;
    void onTriggerEnter(const Contact& contact) override;

    static void describe(TypeBuilder<PlayerController>& t);

    static constexpr double kNeverDashed = -100.0;       ///< lastDash before any dash: the first is always allowed
    static constexpr float kWalkingSpeedMin = 0.01f;     ///< |vx| from which she counts as walking
    static constexpr float kLandedFallSpeedMax = 0.01f;  ///< vy at or below which ground refills jumps
    static constexpr float kSwimGravityScale = 0.03f;    ///< her gravity scale in water
    static constexpr float kSwimSpeed = 0.5f;            ///< her walking speed in water, units/s
    static constexpr float kShakeSec = 0.5f;             ///< camera shake after the last dash frame
    static constexpr float kSmokeSec = 1.5f;             ///< smoke after the last after-image
    static constexpr float kDeathSpeedFactor = 0.001f;   ///< what is left of her speed at death
    static constexpr float kRespawnDelaySec = 1.0f;      ///< death to respawn at a checkpoint
    static constexpr float kReloadDelaySec = 0.8f;       ///< death to reload without a checkpoint

private:
    // Out of water, in this order each frame.
    void landFrame();
    void checkInput();
    void checkMovementDirection();
    /// Flips her when the input points the other way from her facing.
    void turnTowardInput();
    void updateAnimations();
    void checkIfCanJump();
    void checkIfWallSliding();
    void checkJump();
    void checkDash();
    void swimmingInput();

    void normalJump();
    void wallJump();
    void attemptToDash();
    void endDash();
    void placeAfterImage();

    void applyMovement();
    void checkSurroundings();

    void killedByObstacle();
    void respawnAt(int slot);
    int highestReachedSlot() const;
    ObjectRef slotObject(int slot) const;
    void detachFromCarriers();

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float frameTime() const;
};

}  // namespace deeplight
