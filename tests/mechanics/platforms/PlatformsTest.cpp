// The platforms: the moving platform's halt zone, its own clock and its
// riders; the crumbling platform and block with their real-time waits; the
// crate's sliding sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "mechanics/fittings/FittingsFixture.h"
#include "mechanics/platforms/bounce_platform.h"
#include "mechanics/platforms/boxpull.h"
#include "mechanics/platforms/destrukcyjnaPlatforma.h"
#include "mechanics/platforms/destrukcyjnyBlok.h"
#include "mechanics/platforms/platforma_ruchoma.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

using Platforms = FittingsFixture;

// inHaltZone is static and works from the two positions, the half width 0.4 and the depth 0.1, so
// no scene is built. The bounds are strict: y -0.099 lies between -0.1 and 0 and halts, y -0.1 and
// y 0 do not, and neither does x at exactly 0.4.
TEST(HaltZone, SheHaltsThePlatformOnlyStrictlyInsideTheZoneUnderItsOrigin) {
    struct Case {
        Vec2 heroine;  ///< relative to the platform's origin
        bool halts;
    };
    const Case cases[] = {
        {{0.3f, -0.05f}, true},   {{-0.3f, -0.05f}, true}, {{0.0f, -0.099f}, true},
        {{0.4f, -0.05f}, false},  {{-0.4f, -0.05f}, false},  // exactly at the side
        {{0.0f, 0.0f}, false},                                 // level with the origin
        {{0.0f, -0.1f}, false},                                // exactly at the zone's depth
        {{0.0f, 0.05f}, false},                                // above: she stands on it
    };
    const Vec2 platform{0.0f, 0.0f};  // exact sums: the edges are compared as written
    for (const Case& c : cases) {
        EXPECT_EQ(platforma_ruchoma::inHaltZone(platform, platform + c.heroine, 0.4f, 0.1f), c.halts)
            << "heroine at " << c.heroine.x << ", " << c.heroine.y;
    }
}

class MovingPlatformTest : public Platforms {
protected:
    // No step is run here, so a test can still change the wiring before the platform starts, as
    // the halt test does with bohaterka.
    MovingPlatformTest() {
        end = &make("FarEnd");
        place(*end, {8, 2});
        platform = &make("Platform");
        platform->setLayer(8);
        boxBody(*platform, {0, 2}, {2, 0.5f}, BodyType::Kinematic);
        mover = &platform->addComponent<platforma_ruchoma>();
        mover->farEnd = end;
        mover->platforma = platform;
        her = &heroine({-20, 0}, 4.0f);
        // With no friction on her box the platform cannot drag her along; riding without slipping
        // has to come from the platform carrying her.
        her->getComponent<BoxCollider>()->setFriction(0.0f);
        mover->bohaterka = her;
        rig = &make("CameraRig");
        mover->kamerka = rig;
        floor = &make("Floor");
        staticBox(*floor, {0, -3}, {60, 1});
    }
    float platformX() const { return at(*platform).x; }

    SceneObject *end = nullptr, *platform = nullptr, *her = nullptr, *rig = nullptr, *floor = nullptr;
    platforma_ruchoma* mover = nullptr;
};

TEST_F(MovingPlatformTest, HaltedForTwoSecondsItReachesItsFarEndTwoSecondsLate) {
    // The halt reads only where she stands: a marker without a body stands for her.
    SceneObject& marker = make("Marker");
    place(marker, {-20, 0});
    mover->bohaterka = &marker;
    step();
    const double startedAt = engine().clock().time();
    runSeconds(0.3);
    // The marker stays where the platform was at this moment while the platform may still go one
    // step further, hence the 0.15 of slack. Once it stands, its position has to stay exactly
    // equal.
    place(marker, at(*platform) + Vec2{0.1f, -0.05f});
    const float haltedAt = platformX();
    runSeconds(2.0);
    EXPECT_NEAR(platformX(), haltedAt, 0.15f) << "it stops within a step of her arrival";
    const float stoodAt = platformX();
    runSeconds(0.5);
    EXPECT_EQ(platformX(), stoodAt);
    place(marker, {-20, 0});
    while (platformX() < 8.0f - 1e-3f && engine().clock().time() - startedAt < 10.0) step();
    // The platform keeps its own clock, which stops with it: 0.3 s of travel, 2.5 s standing and
    // the remaining 1.2 s of travel give 4.0 s. On the plain game clock it would have to jump
    // ahead on release.
    EXPECT_NEAR(engine().clock().time() - startedAt, 1.5 + 2.5, 0.05)
        << "one pass takes 1.5 s plus the time it stood";
}

TEST_F(MovingPlatformTest, SheRidesItInTheSameStepWithoutSlippingAndKeepsItsSpeedWhenSheLeaves) {
    // The platform reaches 0.25 above its origin and she 0.8 below hers, so 1.04 sets her down
    // 0.01 into it and the contact begins at once.
    place(*her, at(*platform) + Vec2{0.3f, 1.04f});
    runSeconds(0.3);
    ASSERT_TRUE(mover->carriesHeroine());
    EXPECT_EQ(her->parent(), platform);
    EXPECT_EQ(rig->parent(), platform) << "the camera rides along";

    float lowest = 1e9f, highest = -1e9f, leftmost = 1e9f, rightmost = -1e9f;
    for (int i = 0; i < 60; ++i) {
        step();
        const Vec2 offset = at(*her) - at(*platform);
        lowest = std::min(lowest, offset.y);
        highest = std::max(highest, offset.y);
        leftmost = std::min(leftmost, offset.x);
        rightmost = std::max(rightmost, offset.x);
    }
    EXPECT_LT(highest - lowest, 1e-3f) << "no jitter on the platform";
    EXPECT_LT(rightmost - leftmost, 1e-3f) << "no sliding off it";

    // A crate landing on the platform and leaving it does not let her go.
    SceneObject& crate = body("Crate", "crate", at(*platform) + Vec2{-0.6f, 1.0f}, 1.0f);
    crate.getComponent<BoxCollider>()->setSize({0.5f, 0.5f});
    runSeconds(0.3);
    // The crate's leaving ends a contact too; the platform must let her go on her own exit and no
    // other.
    moveTo(crate, {-30, 0});
    runSeconds(0.1);
    EXPECT_TRUE(mover->carriesHeroine());
    EXPECT_EQ(her->parent(), platform);

    // A jump off: she leaves with the platform's speed on top of her own.
    PhysicsBody& body = *her->getComponent<PhysicsBody>();
    // Read before the jump, while she is still carried. A speed near 0 would prove nothing about
    // what she takes along, hence the check on the next line.
    const float platformSpeed = mover->velocity().x;
    ASSERT_GT(std::fabs(platformSpeed), 0.5f);
    // Her own sideways speed is set to 0, so what she has three frames later is what the platform
    // gave her on leaving; 20 percent covers the change of its speed meanwhile.
    body.setVelocity({0.0f, 8.0f});
    step(3);
    EXPECT_FALSE(mover->carriesHeroine());
    EXPECT_EQ(her->parent(), nullptr);
    EXPECT_EQ(rig->parent(), nullptr);
    EXPECT_NEAR(body.velocity().x, platformSpeed, std::fabs(platformSpeed) * 0.2f);
}

TEST_F(MovingPlatformTest, AnotherBodyTouchingItDoesNotTakeHerOn) {
    step();
    moveTo(*her, {-6, -2});
    SceneObject& crate = body("Crate", "crate", at(*platform) + Vec2{0.0f, 1.0f}, 1.0f);
    crate.getComponent<BoxCollider>()->setSize({0.5f, 0.5f});
    runSeconds(0.3);
    EXPECT_FALSE(mover->carriesHeroine());
    EXPECT_EQ(her->parent(), nullptr);
}

class CrumbleTest : public Platforms {
protected:
    /// A crumbling piece: a root with a static body hearing its surface's contacts.
    SceneObject& piece(const std::string& name, Vec2 p) {
        // The root holds the script and a tiny static trigger that blocks nothing; the surface is
        // a child with a collider but no body, so its contacts reach the root's body. Hiding the
        // surface therefore leaves the root active to bring it back.
        SceneObject& root = make(name);
        boxBody(root, p, {0.1f, 0.1f}, BodyType::Static);
        root.getComponent<BoxCollider>()->setTrigger(true);
        SceneObject& surface = make("Surface", &root);
        surface.addComponent<BoxCollider>().setSize({2.0f, 0.5f});
        return root;
    }
    SceneObject& surfaceOf(SceneObject& root) { return *root.findChild("Surface"); }
    /// Sets `o` (a box `halfHeight` high above its origin) down on the piece's surface.
    void dropOn(SceneObject& o, SceneObject& root, float halfHeight = 0.8f) {
        // 0.25 is half the surface's thickness; the 0.01 of overlap starts the contact without
        // waiting for a fall. A crate of half height 0.25 goes to 0.49 above the piece, the
        // default 0.8 gives 1.04.
        place(o, at(root) + Vec2{0.0f, 0.25f + halfHeight - 0.01f});
        o.getComponent<PhysicsBody>()->setGravityScale(1.0f);
        step(3);
    }
    double realTime() { return engine().clock().realTime(); }
};

TEST_F(CrumbleTest, PlatformCollapsesUnderACrateInRealTimeEvenPausedAndReturnsInGameTime) {
    addOneStateController("crumble", "styka", ParameterKind::Trigger, "whole");
    SceneObject& root = piece("Crumbling", {0, 0});
    auto& shake = root.addComponent<Animator>();
    shake.controller = "crumble";
    destrukcyjnaPlatforma& p = root.addComponent<destrukcyjnaPlatforma>();
    p.platforma = &surfaceOf(root);
    p.anim = &shake;
    SceneObject& crate = body("Crate", "crate", {-8, 0});
    crate.getComponent<BoxCollider>()->setSize({0.5f, 0.5f});
    step();
    dropOn(crate, root, 0.25f);
    const double touched = realTime();
    EXPECT_TRUE(shake.getBool("styka")) << "a crate shakes it too";
    // Stopped after the touch, so the crumble has to count real time. The return wait begins at
    // the collapse, still in the pause, so none of it has run when the clock resumes and the full
    // delay can be measured from there.
    engine().clock().setTimeScale(0.0f);
    while (surfaceOf(root).activeSelf() && realTime() - touched < 5.0) step();
    EXPECT_NEAR(realTime() - touched, p.czasDestrukcji, 2 * kFrameSec) << "the paused game does not hold the crumble";
    runSeconds(4.0);
    EXPECT_FALSE(surfaceOf(root).activeSelf()) << "its return waits for game time";
    engine().clock().setTimeScale(1.0f);
    const double resumed = engine().clock().time();
    while (!surfaceOf(root).activeSelf() && engine().clock().time() - resumed < 5.0) step();
    EXPECT_NEAR(engine().clock().time() - resumed, destrukcyjnaPlatforma::kReturnDelaySec, 2 * kFrameSec);
}

class CrumblingBlockTest : public CrumbleTest {
protected:
    CrumblingBlockTest() {
        block = &piece("Block", {0, 0});
        rubble = &flag("Rubble", false);
        blok = &block->addComponent<destrukcyjnyBlok>();
        blok->platforma = &surfaceOf(*block);
        blok->anim = rubble;
        SceneObject& p = heroine({-8, 0});
        p.addComponent<PlayerController>();
        her = &p;
        step(2);
        pc = PlayerController::instance.get();
    }
    // Both halves count: a block with its surface back but the rubble still showing is not whole.
    bool whole() const { return blok->platforma->activeSelf() && !rubble->activeSelf(); }

    SceneObject *block = nullptr, *rubble = nullptr, *her = nullptr;
    destrukcyjnyBlok* blok = nullptr;
    PlayerController* pc = nullptr;
};

TEST_F(CrumblingBlockTest, TouchedTwiceItCollapsesOnceAndComesBackOnlyWhileSheIsDead) {
    ASSERT_NE(pc, nullptr);
    SceneObject& crate = body("Crate", "crate", {8, 0});
    dropOn(crate, *block);
    runSeconds(2.5);
    EXPECT_TRUE(whole()) << "only the heroine breaks it";
    place(crate, {8, 0});
    pc->death = true;
    step(2);
    EXPECT_TRUE(whole()) << "a block that never collapsed is not touched by the restore";
    EXPECT_TRUE(blok->aktywny);
    pc->death = false;

    dropOn(*her, *block);
    const double touched = realTime();
    runSeconds(0.5);
    // She has to leave for the second landing to be a new touch. The wait is still measured from
    // the first, so a second touch that restarted the countdown would end more than half a second
    // late and fail.
    place(*her, {-8, 0});
    step(3);
    dropOn(*her, *block);
    place(*her, {-8, 0});
    while (whole() && realTime() - touched < 5.0) step();
    EXPECT_NEAR(realTime() - touched, blok->czasDestrukcji, 2 * kFrameSec);
    EXPECT_FALSE(blok->aktywny);
    EXPECT_FALSE(block->getComponent<BoxCollider>()->enabled());
    runSeconds(1.0);
    EXPECT_FALSE(whole()) << "the second touch's sequence only repeats the collapse";
    runSeconds(2.0);
    EXPECT_FALSE(whole()) << "it does not come back by itself";

    // She stands at x -8 when the block returns, so nothing touches it and the 3 s below show that
    // it does not collapse again by itself.
    pc->death = true;
    step();
    EXPECT_TRUE(whole()) << "restored while she is dead";
    EXPECT_TRUE(block->getComponent<BoxCollider>()->enabled());
    pc->death = false;
    runSeconds(3.0);
    EXPECT_TRUE(whole()) << "and stays until touched again";
}

TEST_F(Platforms, CrateSoundIsOnFromTheSlidingSpeedThresholdOn) {
    SceneObject& crate = body("Crate", "crate", {0, 0});
    // Shown at first, so that the first case, a crate at rest, has to switch it off.
    SceneObject& scrape = flag("Scrape", true);
    crate.addComponent<boxpull>().dzwiek = &scrape;
    PhysicsBody& rb = *crate.getComponent<PhysicsBody>();
    // Drag would slow the crate between setting the speed and the check, and 1.01e-5 lies just one
    // percent above the threshold.
    rb.setLinearDrag(0.0f);
    step();
    struct Case {
        Vec2 velocity;
        bool sounds;
    };
    const Case cases[] = {
        // 0.00001 units a second is the threshold.
        {{0.0f, 0.0f}, false},     {{1.01e-5f, 0.0f}, true}, {{0.0f, -1.01e-5f}, true},
        {{0.99e-5f, 0.0f}, false}, {{3.0f, 0.0f}, true},     {{0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        rb.setVelocity(c.velocity);
        step(2, 0.02f);
        EXPECT_EQ(scrape.activeSelf(), c.sounds) << "at " << c.velocity.x << ", " << c.velocity.y;
    }
}

TEST_F(Platforms, SpringboardPlaysItsSpringWhileSomethingTouchesIt) {
    addOneStateController("spring", "skok", ParameterKind::Bool, "rest");
    SceneObject& board = make("Springboard");
    staticBox(board, {0, 0}, {2, 0.5f});
    auto& a = board.addComponent<Animator>();
    a.controller = "spring";
    board.addComponent<bounce_platform>().anim = &a;
    SceneObject& crate = body("Crate", "crate", {-8, 0});
    step(2);
    // skok is a bool, not a trigger, so it holds for as long as the crate touches and has to be
    // cleared when it leaves.
    moveTo(crate, {0, 1.0f});
    EXPECT_TRUE(a.getBool("skok"));
    moveTo(crate, {-8, 0});
    EXPECT_FALSE(a.getBool("skok"));
}

}  // namespace
}  // namespace deeplight::test
