/*
 * Moves the heroine: each frame turns input into flags, timers, jumps and dashes, and each physics
 * step sets her running speed and then probes for ground and wall. frame() chooses between
 * swimming and the land checks by mode(), and the land checks run in a fixed order because later
 * ones read what earlier ones wrote. canMove and canFlip are locks shared by the turn hold at a
 * wall and the dash: both clear them, and the hold's timer, a wall jump or the dash's end sets
 * them again.
 */
#include "player/PlayerController.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/OptionSettings.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/ActionRemap.h"
#include "platform/input/KeyBindings.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayHit.h"
#include "player/HeroineInput.h"
#include "player/PlayerAfterImagePool.h"

namespace deeplight {

// Each controller that starts takes this over, so it refers to the latest one.
Ref<PlayerController> PlayerController::instance;

namespace {
constexpr float kHalfTurnDegrees = 180.0f;
}

void PlayerController::start() {
    rb = object().getComponent<PhysicsBody>();
    anim = object().getComponent<Animator>();
    amountOfJumpsLeft = amountOfJumps;
    const float length = std::hypot(wallJumpDirection.x, wallJumpDirection.y);
    // Scaled to length 1 so that wallJumpForce alone sets the strength: (3, 4) becomes (0.6, 0.8).
    // A zero vector is left as it is, since dividing by its length would give NaN.
    if (length > 0.0f) wallJumpDirection /= length;
    instance = this;
    // The longer-jump-buffer assist: a press this long before landing still jumps.
    if (optionOn(engine().prefs(), options::kLongJumpBuffer)) {
        // The maximum means the assist can lengthen a level's own buffer but not shorten it.
        jumpTimerSet = std::max(jumpTimerSet, options::kLongJumpBufferSec);
    }
    // Every level plays with the keys saved on the binding screen and the remapping page.
    applyRemaps(engine().input(), engine().prefs());
    if (const std::string problems = applySavedKeyBindings(engine().input(), engine().prefs()); !problems.empty()) {
        engine().log().write(problems);
    }
}

// The order of the tests is the priority: dead in water counts as Swimming, and a dash along a
// wall counts as Dashing.
HeroineMode PlayerController::mode() const {
    if (water) return HeroineMode::Swimming;
    if (death) return HeroineMode::Dead;
    if (isDashing) return HeroineMode::Dashing;
    if (isWallSliding) return HeroineMode::WallSliding;
    return HeroineMode::Walking;
}

void PlayerController::frame() {
    switch (mode()) {
        case HeroineMode::Swimming:
            // The land checks that maintain these flags do not run in water. A slide left on would
            // make Flip() refuse to turn her, so it is cleared before swimmingInput().
            canWallJump = false;
            isWallSliding = false;
            swimmingInput();
            return;
        case HeroineMode::Dead:  // her steps run on while she waits; death only took away walking
        case HeroineMode::Walking:
        case HeroineMode::WallSliding:
        case HeroineMode::Dashing:
            landFrame();
            return;
    }
}

// checkInput() comes first because the others use its direction. updateAnimations() runs before
// the slide and dash checks, so the animator sees a slide begin, or a dash end, one frame later.
// checkDash() is last so that its level velocity replaces one a jump has set in the same frame.
void PlayerController::landFrame() {
    checkInput();
    checkMovementDirection();
    updateAnimations();
    checkIfCanJump();
    checkIfWallSliding();
    checkJump();
    checkDash();
}

// Movement uses the ground and wall results of the step before; the probes then refresh them for
// the frames that follow.
void PlayerController::physicsStep() {
    applyMovement();
    checkSurroundings();
}

// ---------------------------------------------------------------- input

void PlayerController::checkInput() {
    const HeroineInput in(engine());
    movementInputDirection = in.horizontal();

    if (in.jumpPressed()) {
        // In the air beside a wall the press is buffered even with jumps left, which gives
        // checkJump() the chance to make it a wall jump.
        if (isGrounded || (amountOfJumpsLeft > 0 && !isTouchingWall)) {
            normalJump();
        } else {
            isAttemptingToJump = true;
            jumpTimer = jumpTimerSet;
        }
    }
    // Pressing away from a wall in the air holds her still for a moment, so
    // that a jump press right after becomes a wall jump, not a step off.
    if (in.horizontalPressed() && isTouchingWall && !isGrounded && movementInputDirection != float(facingDirection)) {
        canMove = false;
        canFlip = false;
        turnTimer = turnTimerSet;
    }
    // The timer runs down past zero, and the frame that crosses it lifts the hold: from 0.1 s with
    // frames of 0.04 s it goes 0.06, 0.02, -0.02 and ends on the third. Once it is negative this
    // block is skipped, so it does not undo the locks of a later dash.
    if (turnTimer >= 0.0f) {
        turnTimer -= frameTime();
        if (turnTimer <= 0.0f) {
            canMove = true;
            canFlip = true;
        }
    }
    // Letting go of jump early cuts the rise: with a multiplier of 0.5, a speed of 12 becomes 6.
    // The flag is cleared at once so that the cut happens one time per jump.
    if (checkJumpMultiplier && !in.jumpHeld()) {
        checkJumpMultiplier = false;
        const Vec2 v = velocity();
        setVelocity({v.x, v.y * variableJumpHeightMultiplier});
    }
    // lastDash is the start of the last dash, so the cooldown includes the dash itself: with 2.5
    // s, a dash at 10.0 allows the next at 12.5.
    if (in.dashPressed() && engine().clock().time() >= lastDash + dashCoolDown) attemptToDash();
}

void PlayerController::checkMovementDirection() {
    turnTowardInput();
    // Taken from the body's real speed, not the input, so a press that does not move her shows no
    // walk.
    isWalking = std::fabs(velocity().x) >= kWalkingSpeedMin;
}

void PlayerController::turnTowardInput() {
    // With no input neither test holds, and she keeps the way she faces.
    if ((isFacingRight && movementInputDirection < 0.0f) || (!isFacingRight && movementInputDirection > 0.0f)) Flip();
}

void PlayerController::Flip() {
    // The sign, the flag and the rotation below change together or not at all; the wall ray and
    // the input comparisons depend on their agreement.
    if (isWallSliding || !canFlip) return;
    facingDirection = -facingDirection;
    isFacingRight = !isFacingRight;
    // A half turn about the vertical axis: her right-hand direction, along
    // which the wall ray is cast, keeps pointing the way she faces.
    const Quat halfTurn = glm::angleAxis(kHalfTurnDegrees * kDegToRad, Vec3{0, 1, 0});
    transform().setLocalRotation(transform().localRotation() * halfTurn);
}

void PlayerController::updateAnimations() {
    Animator* a = anim.get();
    if (!a) return;
    a->setBool("isWalking", isWalking);
    a->setBool("isGrounded", isGrounded);
    a->setFloat("yVelocity", velocity().y);
    a->setBool("isWallSliding", isWallSliding);
    a->setBool("dash", isDashing);
}

// ---------------------------------------------------------------- jumps

void PlayerController::checkIfCanJump() {
    // The speed limit matters just after take-off, when the ground circle can still overlap:
    // without it the jump just spent would be given back while she rises.
    if (isGrounded && velocity().y <= kLandedFallSpeedMax && !isTouchingWall) amountOfJumpsLeft = amountOfJumps;
    if (isTouchingWall) {
        // At a wall, releasing jump no longer cuts the rise.
        checkJumpMultiplier = false;
        // Leaving the wall does not clear this here; the isTouchingWall test in checkJump() is
        // what keeps a wall jump from starting in open air.
        canWallJump = true;
    }
    // Worked out after the refill, so a buffered press can jump in the same frame. normalJump()
    // called from checkInput() sees the value of the frame before.
    canNormalJump = amountOfJumpsLeft > 0;
}

void PlayerController::checkIfWallSliding() {
    // Only a full press toward the wall slides (exact comparison on purpose:
    // half a stick does not hold her to the wall).
    isWallSliding = isTouchingWall && movementInputDirection == float(facingDirection) && velocity().y < 0.0f;
}

void PlayerController::checkJump() {
    // A buffered press is tried each frame until it succeeds or runs out. With a buffer of 0.15 s,
    // a press 0.1 s before landing has about 0.05 s left and still jumps. Either jump sets the
    // timer to zero, so one press is not used twice.
    if (jumpTimer > 0.0f) {
        if (isGrounded) {
            normalJump();
        } else if (isTouchingWall && movementInputDirection != 0.0f && movementInputDirection != float(facingDirection)) {
            engine().log().write(std::to_string(movementInputDirection));
            wallJump();
        }
    }
    if (isAttemptingToJump) jumpTimer -= frameTime();

    if (wallJumpTimer > 0.0f) {
        // lastWallJumpDirection is the opposite of her facing at the jump. With the wall on her
        // right it is -1, so an input of exactly 1 matches, while half a stick does not.
        if (hasWallJumped && movementInputDirection == float(-lastWallJumpDirection)) {
            // Pushing back toward the wall she left stops the rise, once.
            setVelocity({velocity().x, 0.0f});
            hasWallJumped = false;
        } else {
            wallJumpTimer -= frameTime();
        }
    }
}

void PlayerController::normalJump() {
    // A refusal leaves the buffer and its timer alone, so checkJump() can try again.
    if (!canNormalJump) return;
    // The vertical speed is replaced, not added to, so a jump made while falling starts as fast as
    // one from the ground.
    setVelocity({velocity().x, jumpForce});
    jumpTimer = 0.0f;
    isAttemptingToJump = false;
    checkJumpMultiplier = true;
    --amountOfJumpsLeft;
}

void PlayerController::wallJump() {
    if (!canWallJump) return;
    // The fall speed is removed first; otherwise the impulse would be added to it, and a fast
    // slide would give a lower jump.
    setVelocity({velocity().x, 0.0f});
    isWallSliding = false;
    // Set regardless of the jumps already used: with amountOfJumps at 2, one air jump is left
    // after every wall jump.
    amountOfJumpsLeft = amountOfJumps - 1;
    // The horizontal part follows the input's sign and size: half a press
    // away from the wall pushes off half as far.
    const Vec2 impulse{wallJumpForce * wallJumpDirection.x * movementInputDirection,
                       wallJumpForce * wallJumpDirection.y};
    if (PhysicsBody* body = rb.get()) body->addForce(impulse, ForceMode::Impulse);
    isAttemptingToJump = false;
    checkJumpMultiplier = true;
    // Ends the turn hold that checkInput() began when she pressed away from the wall; without this
    // she could not steer until it ran out.
    canMove = true;
    canFlip = true;
    jumpTimer = 0.0f;
    turnTimer = 0.0f;
    hasWallJumped = true;
    wallJumpTimer = wallJumpTimerSet;
    // She still faces the wall at this point, so the negated facing points away from it.
    lastWallJumpDirection = -facingDirection;
}

// ---------------------------------------------------------------- dash

void PlayerController::attemptToDash() {
    // Sets up the dash; checkDash() moves her, starting later in the same frame.
    isDashing = true;
    dashTimeLeft = dashTime;
    lastDash = engine().clock().time();
    if (SceneObject* fx = dashDym.get()) fx->setActive(true);
}

void PlayerController::checkDash() {
    if (!isDashing) return;
    if (dashTimeLeft > 0.0f) {
        // Set again on each dash frame because a turn hold that runs out in checkInput() opens
        // both locks. With canMove off, applyMovement() does not put her walking speed over the
        // dash.
        canMove = false;
        canFlip = false;
        setVelocity({dashSpeed * float(facingDirection), 0.0f});
        dashTimeLeft -= frameTime();
        if (Animator* cam = deathKamera.get()) cam->setBool("shake", true);
        // The string is the name describe() registers for zgasShake(), so the two have to match.
        schedule("zgasShake", kShakeSec);
        // Images are spaced by distance, not time, so the frame rate does not bunch them up. With
        // a spacing of 0.5 and the last image at 3.0, reaching 3.6 places one, and the next waits
        // until she is past 4.1.
        if (std::fabs(transform().position().x - lastImageXpos) > distanceBetweenImages) placeAfterImage();
    }
    // Tested after the time is reduced, so the dash ends in the frame that uses it up. Touching a
    // wall ends it early.
    if (dashTimeLeft <= 0.0f || isTouchingWall) endDash();
}

void PlayerController::placeAfterImage() {
    // The returned image needs no placing: it takes her pose when the pool shows it. With no pool
    // there is no image, but the spacing and the smoke timer go on as usual.
    if (PlayerAfterImagePool* pool = PlayerAfterImagePool::Instance.get()) pool->GetFromPool();
    lastImageXpos = transform().position().x;
    schedule("zgasDymek", kSmokeSec);
}

// Her speed is not reset here; the next applyMovement() replaces it with walking speed or, in the
// air without input, lets drag wear it down.
void PlayerController::endDash() {
    if (SceneObject* fx = dashDym.get()) fx->setActive(false);
    isDashing = false;
    canMove = true;
    canFlip = true;
}

void PlayerController::zgasShake() {
    if (Animator* cam = deathKamera.get()) cam->setBool("shake", false);
}

void PlayerController::zgasDymek() {
    if (SceneObject* smoke = dashDymek.get()) smoke->setActive(false);
}

// ---------------------------------------------------------------- water

void PlayerController::swimmingInput() {
    // A turn hold or dash cut short by water would leave turning locked, since the timers that
    // lift the lock do not run here.
    canFlip = true;
    movementInputDirection = HeroineInput(engine()).horizontal();
    // This scale and the speed below outlast the frame, and landFrame() does not undo them, so
    // leaving the water has to restore both.
    if (PhysicsBody* body = rb.get()) body->setGravityScale(kSwimGravityScale);
    movementSpeed = kSwimSpeed;
    turnTowardInput();
}

// ---------------------------------------------------------------- physics step

void PlayerController::applyMovement() {
    const Vec2 v = velocity();
    // In the air without input she drifts: a multiplier of 0.95 takes a speed of 10 to 9.5, then
    // 9.025, once per physics step and even while canMove is off. On the ground, no input gives a
    // speed of zero at once.
    if (!isGrounded && !isWallSliding && movementInputDirection == 0.0f) {
        setVelocity({v.x * airDragMultiplier, v.y});
    } else if (canMove) {
        setVelocity({movementInputDirection * movementSpeed, v.y});
    }
    // Caps the slide: with wallSlideSpeed at 1, a fall of -5 becomes -1, while a slower one is
    // left alone.
    if (isWallSliding && velocity().y < -wallSlideSpeed) setVelocity({velocity().x, -wallSlideSpeed});
}

void PlayerController::checkSurroundings() {
    PhysicsWorld& world = scene().physics();
    // Without its marker object a probe is skipped, and the flag keeps its last value.
    if (SceneObject* feet = groundCheck.get()) {
        const Vec3 p = feet->transform().position();
        isGrounded = world.overlapCircle({p.x, p.y}, groundCheckRadius, whatIsGround) != nullptr;
    }
    if (SceneObject* eyes = wallCheck.get()) {
        const Vec3 p = eyes->transform().position();
        const Vec3 right = transform().right();
        // The ray follows her rotation, so it finds a wall in front of her and not one behind.
        isTouchingWall = world.rayCast({p.x, p.y}, {right.x, right.y}, wallCheckDistance, whatIsWall).hit;
    }
}

// ---------------------------------------------------------------- helpers

Vec2 PlayerController::velocity() const {
    // With no body the speed reads as zero and setVelocity() does nothing, so callers need no test
    // of their own.
    const PhysicsBody* body = rb.get();
    return body ? body->velocity() : Vec2{0, 0};
}

void PlayerController::setVelocity(Vec2 v) {
    if (PhysicsBody* body = rb.get()) body->setVelocity(v);
}

float PlayerController::frameTime() const { return engine().clock().deltaTime(); }

}  // namespace deeplight

namespace deeplight {

void PlayerController::describe(TypeBuilder<PlayerController>& t) {
    using P = PlayerController;
    // Lists tuning values and object references; running state such as jumpTimer and canMove is
    // left out. The dash code schedules "zgasShake" and "zgasDymek" by these same strings, so a
    // rename has to change both places.
    t.field("amountOfJumps", &P::amountOfJumps)
        .field("movementSpeed", &P::movementSpeed)
        .field("jumpForce", &P::jumpForce)
        .field("groundCheckRadius", &P::groundCheckRadius)
        .field("wallCheckDistance", &P::wallCheckDistance)
        .field("wallSlideSpeed", &P::wallSlideSpeed)
        .field("airDragMultiplier", &P::airDragMultiplier)
        .field("variableJumpHeightMultiplier", &P::variableJumpHeightMultiplier)
        .field("wallJumpForce", &P::wallJumpForce)
        .field("wallJumpDirection", &P::wallJumpDirection)
        .field("jumpTimerSet", &P::jumpTimerSet)
        .field("turnTimerSet", &P::turnTimerSet)
        .field("wallJumpTimerSet", &P::wallJumpTimerSet)
        .field("dashTime", &P::dashTime)
        .field("dashSpeed", &P::dashSpeed)
        .field("distanceBetweenImages", &P::distanceBetweenImages)
        .field("dashCoolDown", &P::dashCoolDown)
        .field("groundCheck", &P::groundCheck)
        .field("wallCheck", &P::wallCheck)
        .field("whatIsGround", &P::whatIsGround)
        .field("whatIsWall", &P::whatIsWall)
        .field("dashDym", &P::dashDym)
        .field("dashDymek", &P::dashDymek)
        .field("deathKamera", &P::deathKamera)
        .field("checkpoint1", &P::checkpoint1)
        .field("checkpoint2", &P::checkpoint2)
        .field("checkpoint3", &P::checkpoint3)
        .field("deathCzerwoneTlo", &P::deathCzerwoneTlo)
        .field("deathAnimacjaGracza", &P::deathAnimacjaGracza)
        .field("groundBada", &P::groundBada)
        .operation("Flip", &P::Flip)
        .operation("DisableFlip", &P::DisableFlip)
        .operation("EnableFlip", &P::EnableFlip)
        .operation("zgasShake", &P::zgasShake)
        .operation("zgasDymek", &P::zgasDymek)
        .operation("smierc", &P::smierc)
        .operation("checkpointt1", &P::checkpointt1)
        .operation("checkpointt2", &P::checkpointt2)
        .operation("checkpointt3", &P::checkpointt3)
        .operation("DoSomething", &P::DoSomething);
}

}  // namespace deeplight
