// The teleport pad: anything entering it, a crate too, sends the heroine to
// the destination and holds her there for half a second of real time.
#include <gtest/gtest.h>

#include "mechanics/fittings/FittingsFixture.h"
#include "mechanics/fittings/teleport2.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

namespace deeplight::test {
namespace {

class TeleportPadTest : public FittingsFixture {
protected:
    TeleportPadTest() {
        addOneStateController("test/teleport", "teleport", ParameterKind::Bool, "idle");

        destination = &make("Destination");
        destination->transform().setPosition({20.0f, 4.0f, 3.0f});
        SceneObject& o = area("Pad", {0.0f, 0.0f});
        sound = &o.addComponent<AudioSource>();
        sound->clip = SoundId{"teleport"};
        sound->playOnAwake = false;
        effect = &o.addComponent<Animator>();
        effect->controller = "test/teleport";
        pad = &o.addComponent<teleport2>();
        pad->to = destination;
        pad->anim2 = effect;
        her = &heroine({-8.0f, 0.0f}, 1.0f);
        pad->bohaterka = her;
        staticBox(make("Floor"), {0.0f, -2.0f}, {100.0f, 1.0f});
        step(2);
    }

    /// She is put back on the marker before every step; the step's own
    /// fall (gravity keeps adding to her speed) is all that separates them.
    void expectAtDestination() const {
        EXPECT_FLOAT_EQ(at(*her).x, 20.0f);
        EXPECT_NEAR(at(*her).y, 4.0f, 0.15f) << "held against gravity";
    }

    SceneObject *destination = nullptr, *her = nullptr;
    AudioSource* sound = nullptr;
    Animator* effect = nullptr;
    teleport2* pad = nullptr;
};

TEST_F(TeleportPadTest, ACrateOnThePadSendsTheHeroineAndHoldsHerForHalfASecond) {
    SceneObject& crate = body("Crate", "crate", {0.0f, 5.0f});
    moveTo(crate, {0.0f, 0.0f});
    ASSERT_TRUE(pad->tepnij);
    expectAtDestination();
    EXPECT_FLOAT_EQ(her->transform().position().z, 0.0f) << "z 0, whatever the marker's depth";
    EXPECT_TRUE(effect->getBool("teleport"));
    EXPECT_EQ(backend.timesPlayed("teleport"), 1);
    EXPECT_TRUE(her->getComponent<BoxCollider>()->enabled()) << "her collider is back at once";

    runSeconds(0.3);
    expectAtDestination();
    runSeconds(0.3);
    EXPECT_FALSE(pad->tepnij);
    EXPECT_FALSE(effect->getBool("teleport"));
    runSeconds(0.3);
    EXPECT_LT(at(*her).y, 4.0f) << "released, she falls";
}

TEST_F(TeleportPadTest, TheHeroineHerselfIsSentAndTheHoldRunsOnWhilePaused) {
    moveTo(*her, {0.0f, 0.0f});
    expectAtDestination();
    engine().clock().setTimeScale(0.0f);
    runSeconds(0.6);
    EXPECT_FALSE(pad->tepnij) << "the half second is real time";
}

}  // namespace
}  // namespace deeplight::test
