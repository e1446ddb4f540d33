// The heroine's movement: the jump buffer, the cut-short jump, wall slides,
// wall jumps and the wall-turn lock, jump refills, the dash and swimming.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/PreferenceStore.h"
#include "platform/physics/PhysicsBody.h"
#include "player/HeroineRoom.h"
#include "player/PlayerAfterImagePool.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

constexpr float kEps = 1e-3f;

/// Frames from a jump press on the floor until she is back on it.
int framesToLand(ProbeWorld& probe) {
    PlayerController& pc = *probe.room.controller;
    bool airborne = false;
    for (int frame = 1; frame < 600; ++frame) {
        probe.step();
        if (!pc.isGrounded) airborne = true;
        else if (airborne) return frame;
    }
    return -1;
}

/// Presses jump for one frame.
void tapJump(Pad& pad, const std::function<void()>& stepOnce) {
    pad.jump(true);
    stepOnce();
    pad.jump(false);
}

// ---------------------------------------------------------------- jump buffer

struct BufferCase {
    int framesBeforeLanding;  ///< when the second press comes
    bool jumpsOnLanding;
};
void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.framesBeforeLanding << " frames before landing"; }

class JumpBuffer : public HeroineTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(JumpBuffer, APressInTheAirWithNoJumpsLeftJumpsOnLandingOnlyWithinTheBuffer) {
    // The probe makes the same first jump and tells when she lands.
    ProbeWorld probe;
    tapJump(probe.pad(), [&] { probe.step(); });
    const int landing = framesToLand(probe);  // frames after the press frame
    ASSERT_GT(landing, 20);

    build();
    tapJump(pad, [&] { step(); });  // frame 1: the only jump she has
    ASSERT_EQ(room.controller->amountOfJumpsLeft, 0);
    step(landing - GetParam().framesBeforeLanding - 1);
    tapJump(pad, [&] { step(); });  // buffered: no jump left, not on ground
    EXPECT_TRUE(room.controller->isAttemptingToJump);
    step(GetParam().framesBeforeLanding);
    ASSERT_TRUE(room.controller->isGrounded);  // the landing frame

    if (GetParam().jumpsOnLanding) {
        EXPECT_FLOAT_EQ(velocity().y, room.controller->jumpForce);
        // The button was let go long ago: the next frame cuts the jump.
        step();
        EXPECT_LE(velocity().y, room.controller->jumpForce * room.controller->variableJumpHeightMultiplier + kEps);
        EXPECT_GT(velocity().y, 0.0f);
    } else {
        EXPECT_LE(velocity().y, 0.01f);
        step(5);
        EXPECT_TRUE(room.controller->isGrounded);
    }
}

// The buffer is 0.15 s: 9 frames of 1/60 s is its edge and left out.
INSTANTIATE_TEST_SUITE_P(Frames, JumpBuffer,
                         ::testing::Values(BufferCase{1, true}, BufferCase{4, true}, BufferCase{8, true},
                                           BufferCase{10, false}, BufferCase{15, false}));

class LongJumpBuffer : public HeroineTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(LongJumpBuffer, TheLongerBufferAssistKeepsAPressForThreeTenthsOfASecond) {
    ProbeWorld probe;
    tapJump(probe.pad(), [&] { probe.step(); });
    const int landing = framesToLand(probe);
    ASSERT_GT(landing, 20);

    engine().prefs().setInt("opt.longJumpBuffer", 1);
    build();
    EXPECT_FLOAT_EQ(room.controller->jumpTimerSet, 0.3f);
    tapJump(pad, [&] { step(); });
    step(landing - GetParam().framesBeforeLanding - 1);
    tapJump(pad, [&] { step(); });
    step(GetParam().framesBeforeLanding);
    ASSERT_TRUE(room.controller->isGrounded);
    if (GetParam().jumpsOnLanding) {
        EXPECT_FLOAT_EQ(velocity().y, room.controller->jumpForce);
    } else {
        EXPECT_LE(velocity().y, 0.01f);
    }
}

// 0.3 s is 18 frames of 1/60 s: 15 frames before landing now jumps, 20 still does not.
INSTANTIATE_TEST_SUITE_P(Frames, LongJumpBuffer,
                         ::testing::Values(BufferCase{10, true}, BufferCase{15, true}, BufferCase{20, false}));

// ---------------------------------------------------------------- cut-short jump

struct CutCase {
    int releaseFrame;  ///< frames after the press when jump is let go
    bool rising;       ///< her vertical speed then
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << "let go after " << c.releaseFrame << " frames"; }

class CutShortJump : public HeroineTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutShortJump, LettingGoMultipliesTheVerticalSpeedOnceWhetherRisingOrFalling) {
    ProbeWorld probe;  // holds the button all the way
    build();
    probe.pad().jump(true);
    pad.jump(true);
    probe.step(GetParam().releaseFrame);
    step(GetParam().releaseFrame);
    const float held = probe.room.body->velocity().y;
    ASSERT_EQ(held > 0.0f, GetParam().rising);
    ASSERT_FALSE(room.controller->isGrounded);

    pad.jump(false);
    probe.step();
    step();
    const float heldNow = probe.room.body->velocity().y;
    EXPECT_NEAR(velocity().y, heldNow * room.controller->variableJumpHeightMultiplier, kEps);
    EXPECT_FALSE(room.controller->checkJumpMultiplier);

    // Once only: afterwards both fall alike, with the gap the cut made.
    const float gap = heldNow - velocity().y;
    probe.step(3);
    step(3);
    EXPECT_NEAR(probe.room.body->velocity().y - velocity().y, gap, kEps);
}

INSTANTIATE_TEST_SUITE_P(Moments, CutShortJump, ::testing::Values(CutCase{3, true}, CutCase{15, true},
                                                                   CutCase{32, false}, CutCase{40, false}));

class HeroineMovement : public HeroineTest {
protected:
    /// Falls down the wall pressing toward it until she slides.
    void slideDownTheWall() {
        build(RoomLayout::atWallHigh());
        pad.horizontal(1.0f);
        ASSERT_TRUE(stepUntil([&] { return room.controller->isWallSliding; }, 120));
        step(10);
        ASSERT_TRUE(room.controller->isWallSliding);
        ASSERT_EQ(room.controller->facingDirection, 1);
    }
};

// ---------------------------------------------------------------- walls

TEST_F(HeroineMovement, WallSlideCapsTheFallOnlyWithAFullPressTowardTheWall) {
    slideDownTheWall();
    // Capped before the step, so the step's gravity shows on top of the cap.
    const float stepGravity = 9.81f * RoomLayout::kGravityScale * Clock::kPhysicsStepSec;
    EXPECT_NEAR(velocity().y, -room.controller->wallSlideSpeed - stepGravity, 0.01f);
    EXPECT_TRUE(room.controller->canWallJump);

    pad.horizontal(0.9f);  // not quite a full press: she falls freely
    step(20);
    EXPECT_FALSE(room.controller->isWallSliding);
    EXPECT_LT(velocity().y, -room.controller->wallSlideSpeed - stepGravity - 1.0f);
}

struct WallJumpCase {
    float input;  ///< away from the wall (she faces it, +1)
};
void PrintTo(const WallJumpCase& c, std::ostream* os) { *os << "input " << c.input; }

class WallJump : public HeroineMovement, public ::testing::WithParamInterface<WallJumpCase> {};

TEST_P(WallJump, TheHorizontalImpulseFollowsTheInputsSizeTheVerticalOneDoesNot) {
    slideDownTheWall();
    const float vxBefore = velocity().x;
    pad.horizontal(GetParam().input);
    pad.jump(true);
    step();  // the press and the wall jump happen in the same frame

    PlayerController& pc = *room.controller;
    EXPECT_TRUE(pc.hasWallJumped);
    const float force = pc.wallJumpForce / room.body->mass();
    EXPECT_NEAR(velocity().x, vxBefore + force * pc.wallJumpDirection.x * GetParam().input, 0.05f);
    EXPECT_NEAR(velocity().y, force * pc.wallJumpDirection.y, kEps);
    EXPECT_NEAR(std::hypot(pc.wallJumpDirection.x, pc.wallJumpDirection.y), 1.0f, 1e-5f);
    EXPECT_EQ(pc.amountOfJumpsLeft, pc.amountOfJumps - 1);
    EXPECT_EQ(pc.lastWallJumpDirection, -1);
    EXPECT_TRUE(pc.canMove);
    EXPECT_TRUE(pc.checkJumpMultiplier);
}

INSTANTIATE_TEST_SUITE_P(Inputs, WallJump, ::testing::Values(WallJumpCase{-1.0f}, WallJumpCase{-0.5f}));

class BufferedAtTheWall : public HeroineMovement, public ::testing::WithParamInterface<float> {};

TEST_P(BufferedAtTheWall, AJumpPressAtTheWallWithNoInputOrTowardItWaitsInTheBuffer) {
    slideDownTheWall();
    pad.horizontal(GetParam());
    tapJump(pad, [&] { step(); });
    EXPECT_FALSE(room.controller->hasWallJumped);
    EXPECT_TRUE(room.controller->isAttemptingToJump);
    EXPECT_GT(room.controller->jumpTimer, 0.0f);
    EXPECT_LT(velocity().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BufferedAtTheWall, ::testing::Values(0.0f, 1.0f));

struct PushBackCase {
    int framesAfterJump;
    float input;       ///< +1 is back toward the wall she left
    bool stopsRising;
};
void PrintTo(const PushBackCase& c, std::ostream* os) { *os << "input " << c.input << " after " << c.framesAfterJump << " frames"; }

class PushBack : public HeroineMovement, public ::testing::WithParamInterface<PushBackCase> {};

TEST_P(PushBack, AFullPressBackTowardTheWallWithinTheWindowZeroesTheRiseOnce) {
    slideDownTheWall();
    pad.horizontal(-1.0f);
    pad.jump(true);
    step();
    ASSERT_TRUE(room.controller->hasWallJumped);
    pad.jump(false);  // the cut at once: the rise is still well above 0
    step(GetParam().framesAfterJump - 1);
    ASSERT_NE(velocity().y, 0.0f);

    pad.horizontal(GetParam().input);
    step();
    if (GetParam().stopsRising) {
        EXPECT_FLOAT_EQ(velocity().y, 0.0f);
        EXPECT_FALSE(room.controller->hasWallJumped);
        step(3);  // once only: gravity takes over
        EXPECT_LT(velocity().y, 0.0f);
    } else {
        EXPECT_NE(velocity().y, 0.0f);
    }
}

// The window is 0.5 s (30 frames).
INSTANTIATE_TEST_SUITE_P(Moments, PushBack,
                         ::testing::Values(PushBackCase{6, 1.0f, true}, PushBackCase{25, 1.0f, true},
                                           PushBackCase{6, 0.5f, false}, PushBackCase{36, 1.0f, false}));

TEST_F(HeroineMovement, PressingAwayFromTheWallInTheAirLocksWalkingAndTurningForATenthOfASecond) {
    slideDownTheWall();
    pad.horizontal(-1.0f);
    step();
    PlayerController& pc = *room.controller;
    EXPECT_FALSE(pc.canMove);
    EXPECT_FALSE(pc.canFlip);
    step(3);  // 4 frames, 0.067 s: still held
    EXPECT_FALSE(pc.canMove);
    EXPECT_EQ(pc.facingDirection, 1);
    EXPECT_NEAR(velocity().x, 0.0f, 0.05f);

    step(4);  // past 0.1 s: she turns and walks away
    EXPECT_TRUE(pc.canMove);
    EXPECT_EQ(pc.facingDirection, -1);
    step(2);
    EXPECT_FLOAT_EQ(velocity().x, -pc.movementSpeed);
}

TEST_F(HeroineMovement, AJumpPressDuringTheWallTurnLockBecomesAWallJump) {
    slideDownTheWall();
    pad.horizontal(-1.0f);
    step(2);
    ASSERT_FALSE(room.controller->canMove);
    tapJump(pad, [&] { step(); });
    EXPECT_TRUE(room.controller->hasWallJumped);
    EXPECT_TRUE(room.controller->canMove);
    EXPECT_GT(velocity().y, 0.0f);
}

TEST_F(HeroineMovement, StandingAgainstAWallRefillsNoJumpsUntilSheStepsAway) {
    using L = RoomLayout;
    build({L::kWallFace - L::kHalfWidth - 0.05f, L::standing().y});
    PlayerController& pc = *room.controller;
    ASSERT_TRUE(pc.isTouchingWall);
    tapJump(pad, [&] { step(); });  // the jump granted at start
    ASSERT_FLOAT_EQ(velocity().y, pc.jumpForce);
    ASSERT_TRUE(stepUntil([&] { return !pc.isGrounded; }));
    ASSERT_TRUE(stepUntil([&] { return pc.isGrounded; }));
    step(10);
    ASSERT_TRUE(pc.isTouchingWall);
    EXPECT_EQ(pc.amountOfJumpsLeft, 0);

    tapJump(pad, [&] { step(); });  // on the ground with none left: nothing
    EXPECT_LE(velocity().y, 0.01f);
    EXPECT_FALSE(pc.isAttemptingToJump);

    pad.horizontal(-1.0f);
    step(10);
    pad.horizontal(0.0f);
    step(2);
    EXPECT_FALSE(pc.isTouchingWall);
    EXPECT_EQ(pc.amountOfJumpsLeft, pc.amountOfJumps);
    tapJump(pad, [&] { step(); });
    EXPECT_FLOAT_EQ(velocity().y, pc.jumpForce);
}

struct AirPressCase {
    int amountOfJumps;
    bool jumpsAgain;
};
void PrintTo(const AirPressCase& c, std::ostream* os) { *os << c.amountOfJumps << " jumps"; }

class SecondAirPress : public HeroineTest, public ::testing::WithParamInterface<AirPressCase> {};

TEST_P(SecondAirPress, IsADoubleJumpOnlyWithTwoJumps) {
    build(RoomLayout::standing(), [this](PlayerController& pc) { pc.amountOfJumps = GetParam().amountOfJumps; });
    pad.jump(true);
    step();
    step(10);  // held: no cut
    const float before = velocity().y;
    pad.jump(false);
    step();
    pad.jump(true);
    step();
    if (GetParam().jumpsAgain) {
        EXPECT_FLOAT_EQ(velocity().y, room.controller->jumpForce);
    } else {
        EXPECT_LT(velocity().y, before);
        EXPECT_TRUE(room.controller->isAttemptingToJump);
    }
}

INSTANTIATE_TEST_SUITE_P(Jumps, SecondAirPress, ::testing::Values(AirPressCase{1, false}, AirPressCase{2, true}));

// ---------------------------------------------------------------- dash

TEST_F(HeroineMovement, TheFirstDashOfASceneIsAllowedAtOnce) {
    build();
    ASSERT_LT(engine().clock().time(), room.controller->dashCoolDown);
    pad.dash(true);
    step();
    EXPECT_TRUE(room.controller->isDashing);
    EXPECT_EQ(room.controller->mode(), HeroineMode::Dashing);
}

TEST_F(HeroineMovement, ADashHoldsItsSpeedLevelAndIgnoresInputUntilItsTimeIsUp) {
    build({-6.0f, RoomLayout::standing().y});
    PlayerController& pc = *room.controller;
    pad.dash(true);
    step();
    pad.dash(false);
    pad.horizontal(-1.0f);  // ignored while it lasts
    const int dashFrames = int(std::lround(pc.dashTime / kFrameSec));
    for (int i = 1; i < dashFrames - 1; ++i) {
        step();
        ASSERT_TRUE(pc.isDashing) << "frame " << i;
        EXPECT_FLOAT_EQ(velocity().x, pc.dashSpeed);
        EXPECT_FLOAT_EQ(velocity().y, 0.0f);
        EXPECT_FALSE(pc.canMove);
        EXPECT_EQ(pc.facingDirection, 1);
    }
    step(3);
    EXPECT_FALSE(pc.isDashing);
    EXPECT_TRUE(pc.canMove);
    EXPECT_FALSE(room.dashEffect->activeSelf());
    // After-images were placed but none was made: the pool's ten sufficed.
    EXPECT_EQ(room.pool->madeCount(), PlayerAfterImagePool::kGrowBy);
    EXPECT_TRUE(pc.isScheduled("zgasShake"));
    EXPECT_TRUE(pc.isScheduled("zgasDymek"));
}

TEST_F(HeroineMovement, ADashEndsAtOnceWhenTheWallRayHitsAWall) {
    build({RoomLayout::kWallFace - 2.0f, RoomLayout::standing().y});
    PlayerController& pc = *room.controller;
    pad.dash(true);
    step();
    ASSERT_TRUE(pc.isDashing);
    ASSERT_TRUE(stepUntil([&] { return !pc.isDashing; }, 30));
    EXPECT_TRUE(pc.isTouchingWall);
    EXPECT_GT(pc.dashTimeLeft, 0.0f);
    EXPECT_TRUE(pc.canMove);
}

struct CoolDownCase {
    double secondPressAfterSec;  ///< from the first dash's start
    bool allowed;
};
void PrintTo(const CoolDownCase& c, std::ostream* os) { *os << "second press after " << c.secondPressAfterSec << " s"; }

class DashCoolDown : public HeroineTest, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(DashCoolDown, ANewDashIsAllowedOnlyACoolDownAfterTheLastStart) {
    build({-10.0f, RoomLayout::standing().y});
    PlayerController& pc = *room.controller;
    pad.dash(true);
    step();
    pad.dash(false);
    const double firstStart = pc.lastDash;
    runSeconds(GetParam().secondPressAfterSec - kFrameSec);
    ASSERT_FALSE(pc.isDashing);
    pad.dash(true);
    step();
    EXPECT_EQ(pc.isDashing, GetParam().allowed);
    EXPECT_EQ(pc.lastDash != firstStart, GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Delays, DashCoolDown,
                         ::testing::Values(CoolDownCase{0.3, false}, CoolDownCase{0.9, false},
                                           CoolDownCase{1.1, true}, CoolDownCase{2.0, true}));

// ---------------------------------------------------------------- water

TEST_F(HeroineMovement, InWaterSheNeitherJumpsNorDashesNorSlidesAndWalksSlowly) {
    build(RoomLayout::atWallHigh());
    PlayerController& pc = *room.controller;
    pc.water = true;
    pad.horizontal(1.0f);
    step(30);
    EXPECT_EQ(pc.mode(), HeroineMode::Swimming);
    EXPECT_FALSE(pc.isWallSliding);
    EXPECT_FALSE(pc.canWallJump);
    EXPECT_FLOAT_EQ(room.body->gravityScale(), PlayerController::kSwimGravityScale);
    EXPECT_FLOAT_EQ(pc.movementSpeed, PlayerController::kSwimSpeed);

    const float vy = velocity().y;
    pad.jump(true);
    pad.dash(true);
    step();
    EXPECT_FALSE(pc.isDashing);
    EXPECT_NEAR(velocity().y, vy, 0.05f);

    pad.horizontal(-1.0f);  // away from the wall: turns at once, no lock
    step();
    EXPECT_EQ(pc.facingDirection, -1);
    step(2);
    EXPECT_FLOAT_EQ(velocity().x, -PlayerController::kSwimSpeed);
}

}  // namespace
}  // namespace deeplight::test
