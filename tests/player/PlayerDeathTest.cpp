// The heroine's death and respawn, the checkpoints and the death marker zone.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/PreferenceStore.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "player/HeroineRoom.h"
#include "player/PlayerController.h"
#include "player/checkpoint.h"
#include "player/dead2.h"

namespace deeplight::test {
namespace {

// The spikes, the spikes of the reloaded room and the harmless puddle all sit at this x, so the
// tests that kill and the one that must not differ only in the tag.
constexpr float kSpikeX = 3.0f;

class HeroineDeath : public HeroineTest {
protected:
    /// A respawn slot: an object that stands for a reached checkpoint while active.
    SceneObject& slot(std::string name, Vec2 at, bool active) {
        // Making the object does not link it to the heroine: each test still assigns it to
        // checkpoint1, checkpoint2 or checkpoint3 of the controller.
        SceneObject& o = make(std::move(name));
        o.transform().setPosition({at.x, at.y, 0.0f});
        o.setActive(active);
        return o;
    }
    // The tag is what kills. The puddle test builds a box of the same size with another tag and
    // she walks through it.
    void addSpikes(float x = kSpikeX) { addTrigger(scene(), "Spikes", {x, 0.25f}, {1.0f, 0.5f}, "przeszkoda"); }
    /// Walks right until she dies.
    void walkIntoTheSpikes() {
        pad.horizontal(1.0f);
        // ASSERT_TRUE needs a void function and returns from this helper only, so after a timeout
        // the calling test still runs on.
        ASSERT_TRUE(stepUntil([&] { return room.controller->death; }, 120));
        // Input is let go here so that she does not walk off by herself once a respawn gives back
        // canMove.
        pad.horizontal(0.0f);
    }
    int deaths() { return engine().prefs().getInt("ilesmierci"); }
    bool colliderOn() { return room.heroine->getComponent<BoxCollider>()->enabled(); }
};

TEST_F(HeroineDeath, SheRespawnsAtTheHighestActiveSlotOneSecondAfterDeath) {
    build();
    addSpikes();
    // Slots 1 and 3 are active and 2 is not. Ending at 3 shows that the search neither stops at
    // the first active slot nor at a gap between them.
    SceneObject& one = slot("Slot1", {-8.0f, 3.0f}, true);
    slot("Slot2", {-6.0f, 3.0f}, false);
    SceneObject& three = slot("Slot3", {-4.0f, 3.0f}, true);
    PlayerController& pc = *room.controller;
    pc.checkpoint1 = &one;
    pc.checkpoint2 = scene().find("Slot2");
    pc.checkpoint3 = &three;

    walkIntoTheSpikes();
    EXPECT_EQ(pc.jakicheckpoint, 3);
    EXPECT_FALSE(pc.canMove);
    EXPECT_FALSE(colliderOn());
    EXPECT_TRUE(room.overlay->activeSelf());
    EXPECT_FALSE(room.groundBada->activeSelf());
    EXPECT_TRUE(room.cameraRig->getBool("smierc"));
    EXPECT_TRUE(room.anim->getBool("dead"));
    EXPECT_EQ(pc.mode(), HeroineMode::Dead);

    // Taken on the frame the death was seen, as the start of the measured delay.
    const double diedAt = engine().clock().time();
    // 0.9 s is just short of the respawn delay, so she must still be dead. The 30 frames that
    // follow, half a second, leave ample room for the respawn.
    runSeconds(0.9);
    EXPECT_TRUE(pc.death);
    ASSERT_TRUE(stepUntil([&] { return !pc.death; }, 30));
    // The respawn can only be noticed on a frame boundary, so the tolerance is a little more than
    // one frame of 1/60 s (0.0167 s).
    EXPECT_NEAR(engine().clock().time() - diedAt, PlayerController::kRespawnDelaySec, 0.02);
    EXPECT_TRUE(pc.canMove);
    EXPECT_TRUE(colliderOn());
    EXPECT_FALSE(room.overlay->activeSelf());
    EXPECT_FALSE(room.anim->getBool("dead"));
    EXPECT_FALSE(room.groundBada->activeSelf());  // stays hidden after a respawn
    EXPECT_TRUE(room.cameraRig->isInState("kamera_idle"));
    EXPECT_TRUE(room.cameraRig->getBool("predkosc"));
    // The position is read on the very frame she respawns. The slot hangs in the air at y 3, so
    // stepping on before this check would let her fall away from it.
    EXPECT_FLOAT_EQ(position().x, -4.0f);
    EXPECT_FLOAT_EQ(position().y, 3.0f);
}

TEST_F(HeroineDeath, WithNoSlotReachedTheLevelReloadsAfterEightTenthsOfASecond) {
    build();
    addSpikes();
    walkIntoTheSpikes();
    EXPECT_EQ(room.controller->jakicheckpoint, 0);
    // The new scene may take the old one's memory: the load count tells them apart.
    const std::uint64_t before = engine().scenes().openedCount();
    // The two waits bracket the 0.8 s delay: nothing is opened by 0.7 s, and exactly one scene has
    // been opened by 0.9 s.
    runSeconds(0.7);
    EXPECT_EQ(engine().scenes().openedCount(), before);
    runSeconds(0.2);
    EXPECT_EQ(engine().scenes().openedCount(), before + 1);
    EXPECT_EQ(engine().scenes().activeName(), "test");
    // build() put the heroine into the old scene by hand, so the reopened one has none. The
    // pointers in room belong to the old scene and must not be used from here on.
    EXPECT_EQ(PlayerController::instance.get(), nullptr);
}

// The first death stores 2 in jakicheckpoint. At the second no slot is active, so nothing replaces
// the 2 and she returns to x -5 although that slot is now off. Only a heroine with 0 still stored
// gets the reload tested above.
TEST_F(HeroineDeath, ALaterDeathWithEverySlotInactiveReusesTheSlotOfThePreviousDeath) {
    build();
    addSpikes();
    SceneObject& two = slot("Slot2", {-5.0f, 3.0f}, true);
    room.controller->checkpoint2 = &two;
    walkIntoTheSpikes();
    // 90 frames are 1.5 s, enough to cover the one second delay.
    ASSERT_TRUE(stepUntil([&] { return !room.controller->death; }, 90));
    ASSERT_FLOAT_EQ(position().x, -5.0f);

    two.setActive(false);
    step(30);  // she lands
    walkIntoTheSpikes();
    EXPECT_EQ(room.controller->jakicheckpoint, 2);
    ASSERT_TRUE(stepUntil([&] { return !room.controller->death; }, 90));
    EXPECT_FLOAT_EQ(position().x, -5.0f);
}

TEST_F(HeroineDeath, OnlyTheFirstObstacleDeathOfASceneLoadIsCounted) {
    // A stored 7 shows that a death adds to the saved total instead of starting from 0: 7 becomes
    // 8, and the second death leaves it at 8.
    engine().prefs().setInt("ilesmierci", 7);
    build();
    addSpikes();
    SceneObject& one = slot("Slot1", {-3.0f, 3.0f}, true);
    room.controller->checkpoint1 = &one;
    walkIntoTheSpikes();
    EXPECT_EQ(deaths(), 8);
    EXPECT_EQ(room.controller->bakterie_licz, 8);
    // The new total must already be flushed when she dies, not left waiting for a later save.
    EXPECT_FALSE(engine().prefs().hasUnflushedWrites());
    // 1.1 s outlasts the respawn delay, and the 30 frames let her drop from the slot to the floor
    // before she walks again.
    runSeconds(1.1);
    step(30);
    walkIntoTheSpikes();
    EXPECT_EQ(deaths(), 8);
    room.controller->smierc();  // drowning runs the routine directly: not counted either
    EXPECT_EQ(deaths(), 8);
}

TEST_F(HeroineDeath, AfterASceneReloadTheFirstDeathCountsAgain) {
    // The scene callback refills this on every opening, including the reload her death causes. It
    // is captured by reference, so "room" must not be opened after this test body ends.
    Room current;
    engine().scenes().registerScene("room", [&](Scene& s, std::string&) {
        current = buildRoom(s);
        addTrigger(s, "Spikes", {kSpikeX, 0.25f}, {1.0f, 0.5f}, "przeszkoda");
        return true;
    });
    engine().scenes().openNow("room");
    step(2);
    for (int load = 1; load <= 2; ++load) {
        // The reload has destroyed the objects the fixture's room pointed to, so it is replaced
        // before each walk.
        room = current;
        walkIntoTheSpikes();
        // The total is 1 after the first load's death and 2 after the second's: the limit of one
        // counted death starts afresh with the scene.
        EXPECT_EQ(deaths(), load);
        runSeconds(0.9);  // no slot: the level reloads
        step(2);
    }
}

TEST_F(HeroineDeath, TagsOtherThanTheObstacleTagDoNotKill) {
    build();
    addTrigger(scene(), "Puddle", {kSpikeX, 0.25f}, {1.0f, 0.5f}, "Untagged");
    pad.horizontal(1.0f);
    step(40);
    // She has to get beyond x 4, past the puddle, or the missing death would prove nothing.
    EXPECT_GT(position().x, kSpikeX + 1.0f);
    EXPECT_FALSE(room.controller->death);
}

// ---------------------------------------------------------------- checkpoints

class Checkpoints : public HeroineDeath {
protected:
    // Plain pointers to things the scene owns, valid only until it is reloaded. The crystal is
    // held by its renderer because the tests compare its sprite.
    struct Placed {
        checkpoint* cp;
        SceneObject* light;
        SpriteRenderer* crystal;
    };
    /// A checkpoint with its light and crystal; the heroine's slot `n` watches its light.
    Placed placeCheckpoint(int n, float x) {
        SceneObject& o = addTrigger(scene(), "Checkpoint" + std::to_string(n), {x, 1.0f}, {0.5f, 2.0f}, "Untagged");
        SceneObject& light = make("Light" + std::to_string(n), &o);
        // The light starts off because it doubles as the heroine's slot, and an inactive slot
        // counts as not reached.
        light.setActive(false);
        SceneObject& crystal = make("Crystal" + std::to_string(n), &o);
        SpriteRenderer& sr = crystal.addComponent<SpriteRenderer>();
        sr.sprite = SpriteId{"checkpoint/dark"};
        checkpoint& cp = o.addComponent<checkpoint>();
        cp.kamerka = room.cameraRig;
        cp.checkpointSwiatlo = &light;
        cp.krysztal = &crystal;
        cp.krysztalAktywny = SpriteId{"checkpoint/lit"};
        // Any n other than 1 or 2 lands in the third slot.
        ObjectRef& slotRef = n == 1 ? room.controller->checkpoint1
                                    : (n == 2 ? room.controller->checkpoint2 : room.controller->checkpoint3);
        slotRef = &light;
        return {&cp, &light, &sr};
    }
    // A saved total over all checkpoints, so the second one touched makes it 2.
    int reached() { return engine().prefs().getInt("ilecheckpointow"); }
};

TEST_F(Checkpoints, ATouchedCheckpointLightsUpOneAndAHalfSecondsLaterAndCountsOnce) {
    build();
    Placed one = placeCheckpoint(1, 2.0f);
    step();
    pad.horizontal(1.0f);
    ASSERT_TRUE(stepUntil([&] { return one.cp->isCheckpointActivated; }, 60));
    EXPECT_EQ(reached(), 1);
    EXPECT_EQ(one.cp->bakterie_licz, 1);
    EXPECT_TRUE(room.cameraRig->getBool("shake"));
    EXPECT_EQ(checkpoint::instance.get(), one.cp);

    ASSERT_TRUE(stepUntil([&] { return position().x > 3.0f; }, 60));  // out the other side
    pad.horizontal(0.0f);
    // Walking out has already used part of the 1.5 s, so this wait stays short of it only while
    // the walk takes under 0.3 s. The next 0.35 s bring the waits alone to 1.55 s, past the delay
    // in any case.
    runSeconds(1.2);
    EXPECT_FALSE(one.light->activeSelf());
    runSeconds(0.35);
    EXPECT_TRUE(one.light->activeSelf());
    EXPECT_EQ(one.crystal->sprite.name, "checkpoint/lit");
    EXPECT_FALSE(room.cameraRig->getBool("shake"));

    // Back through it: nothing counted, its completion runs again.
    pad.horizontal(-1.0f);
    ASSERT_TRUE(stepUntil([&] { return position().x < 0.0f; }, 60));
    EXPECT_TRUE(one.cp->isScheduled("DoSomething"));
    pad.horizontal(0.0f);
    EXPECT_EQ(reached(), 1);
    // The light is already on and cannot show a second run, so the shake is switched on by hand
    // and the completion has to clear it.
    room.cameraRig->setBool("shake", true);
    runSeconds(1.6);
    EXPECT_FALSE(room.cameraRig->getBool("shake"));
    EXPECT_TRUE(one.light->activeSelf());
    EXPECT_EQ(reached(), 1);

    Placed two = placeCheckpoint(2, -3.0f);
    step();
    pad.horizontal(-1.0f);
    ASSERT_TRUE(stepUntil([&] { return two.cp->isCheckpointActivated; }, 60));
    EXPECT_EQ(reached(), 2);
}

struct NewCheckpointCase {
    bool previousLit;        ///< an earlier checkpoint's light is already on
    int expectedSlot;        ///< 0: the level reloads
};
// googletest finds PrintTo through the namespace of its argument, so it has to stay beside the
// struct.
void PrintTo(const NewCheckpointCase& c, std::ostream* os) { *os << (c.previousLit ? "an earlier one lit" : "none lit before"); }

class DeathRightAfterACheckpoint : public Checkpoints, public ::testing::WithParamInterface<NewCheckpointCase> {};

TEST_P(DeathRightAfterACheckpoint, PutsHerBackAtThePreviousCheckpointOrReloads) {
    build();
    // Spikes at 4 and checkpoint 2 at x 2 put her death soon after the touch, before the light
    // comes on, so slot 2 is still passed over.
    addSpikes(4.0f);
    Placed one = placeCheckpoint(1, -8.0f);
    Placed two = placeCheckpoint(2, 2.0f);
    // Checkpoint 1 lies behind her at x -8 and is never touched; its light alone makes slot 1
    // usable.
    one.light->setActive(GetParam().previousLit);
    step();
    pad.horizontal(1.0f);
    ASSERT_TRUE(stepUntil([&] { return two.cp->isCheckpointActivated; }, 60));
    ASSERT_TRUE(stepUntil([&] { return room.controller->death; }, 60));
    ASSERT_FALSE(two.light->activeSelf());  // touched well under 1.5 s ago
    EXPECT_EQ(room.controller->jakicheckpoint, GetParam().expectedSlot);
    // This is the controller's own DoSomething, which leads to the reload, not the checkpoint's
    // method of the same name. Exactly one of the two routines may be pending.
    EXPECT_EQ(room.controller->isScheduled("DoSomething"), GetParam().expectedSlot == 0);
    EXPECT_EQ(room.controller->isScheduled("checkpointt1"), GetParam().expectedSlot == 1);
}

INSTANTIATE_TEST_SUITE_P(Earlier, DeathRightAfterACheckpoint,
                         ::testing::Values(NewCheckpointCase{false, 0}, NewCheckpointCase{true, 1}));

// ---------------------------------------------------------------- death marker

TEST_F(HeroineDeath, AnythingEnteringADeathMarkerMarksHerDeadWithoutKillingHer) {
    build();
    SceneObject& zone = addTrigger(scene(), "DeathMarker", {-6.0f, 1.0f}, {2.0f, 2.0f}, "Untagged");
    zone.addComponent<dead2>();
    // No input is given, so it is the falling crate that sets off the zone.
    SceneObject& crate = make("Crate");
    crate.transform().setPosition({-6.0f, 5.0f, 0.0f});
    crate.addComponent<PhysicsBody>();
    crate.addComponent<BoxCollider>().setSize({0.5f, 0.5f});
    const int before = deaths();

    ASSERT_TRUE(stepUntil([&] { return room.controller->death; }, 120));
    // None of the effects of a real death may appear: only the flag changes.
    EXPECT_TRUE(colliderOn());
    EXPECT_TRUE(room.controller->canMove);
    EXPECT_FALSE(room.controller->isScheduled("DoSomething"));
    EXPECT_FALSE(room.overlay->activeSelf());
    EXPECT_EQ(deaths(), before);
    // Two seconds outlast both the reload delay and the respawn delay, so neither was started.
    runSeconds(2.0);
    EXPECT_TRUE(room.controller->death);  // until a respawn or a reload
}

}  // namespace
}  // namespace deeplight::test
