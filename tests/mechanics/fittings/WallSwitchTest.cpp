// The wall switch: Z flips it wherever she is, switched on it raises its door,
// and the door is gone 2 s of real time after the first switch-on.
#include <gtest/gtest.h>

#include "mechanics/fittings/FittingsFixture.h"
#include "mechanics/fittings/przycisk.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight::test {
namespace {

class WallSwitchTest : public FittingsFixture {
protected:
    WallSwitchTest() {
        door = &make("Door");
        place(*door, {3.0f, 0.0f});
        click = &flag("przyciskSFX", false);
        doorSound = &flag("drzwiSFX", false);
        SceneObject& o = make("Switch");
        sprite = &o.addComponent<SpriteRenderer>();
        sprite->sprite = SpriteId{"switch_off"};
        lever = &o.addComponent<przycisk>();
        lever->switchOn = SpriteId{"switch_on"};
        lever->switchOff = SpriteId{"switch_off"};
        lever->drzwi = door;
        lever->przyciskSFX = click;
        lever->drzwiSFX = doorSound;
        step();
    }
    /// Z down for one frame, up the next.
    void pressZ() {
        engine().input().setKey(KeyCode::Z, true);
        step();
        engine().input().setKey(KeyCode::Z, false);
        step();
    }
    float doorY() const { return door->transform().position().y; }

    SceneObject *door = nullptr, *click = nullptr, *doorSound = nullptr;
    SpriteRenderer* sprite = nullptr;
    przycisk* lever = nullptr;
};

TEST_F(WallSwitchTest, SwitchedOnItRaisesTheDoorTwoUnitsASecondWithItsSound) {
    pressZ();
    EXPECT_EQ(sprite->sprite.name, "switch_on");
    EXPECT_TRUE(lever->otworz);
    EXPECT_TRUE(click->activeSelf());
    EXPECT_TRUE(doorSound->activeSelf());
    const float before = doorY();
    runSeconds(1.0);
    EXPECT_NEAR(doorY() - before, 2.0f, 0.05f);
    EXPECT_TRUE(door->activeSelf());
}

TEST_F(WallSwitchTest, TurnedOnAndOffQuicklyTheDoorStopsButStillVanishesTwoSecondsAfterTheFirstPress) {
    pressZ();
    const double firstPress = engine().clock().realTime();
    pressZ();
    EXPECT_EQ(sprite->sprite.name, "switch_off");
    EXPECT_FALSE(lever->otworz);
    const float stopped = doorY();
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(doorY(), stopped) << "switched off, the door rises no further";
    while (door->activeSelf() && engine().clock().realTime() - firstPress < 3.0) step();
    EXPECT_NEAR(engine().clock().realTime() - firstPress, przycisk::kDoorGoneSec, 3 * kFrameSec);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(doorSound->activeSelf());
}

TEST_F(WallSwitchTest, EachFlipPlaysTheClickAgain) {
    // The click plays when shown: each flip hides and shows it, so a source
    // on it starts over even while it is still shown from the last flip.
    int restarts = 0;
    struct Watch : Component {
        int* count;
        explicit Watch(int* c) : count(c) {}
        void onEnable() override { ++*count; }
    };
    click->addComponent<Watch>(&restarts);
    pressZ();
    pressZ();
    pressZ();
    EXPECT_EQ(restarts, 3);
}

TEST_F(WallSwitchTest, OnceTheDoorIsGoneTheSwitchNoLongerShowsItsSound) {
    pressZ();
    runSeconds(2.5);
    ASSERT_FALSE(door->activeSelf());
    step(5);
    EXPECT_FALSE(doorSound->activeSelf()) << "no rising frame is left to show it";
    pressZ();
    pressZ();
    step(5);
    EXPECT_FALSE(door->activeSelf()) << "the door is gone for good";
}

}  // namespace
}  // namespace deeplight::test
