// The key-card door: with the card it opens and is gone a second of real time
// later, taking the card indicator with it; without it the missing-card
// caption shows while she stands against the door.
#include <gtest/gtest.h>

#include "mechanics/fittings/FittingsFixture.h"
#include "mechanics/fittings/drzwi.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"

namespace deeplight::test {
namespace {

class KeyCardDoorTest : public FittingsFixture {
protected:
    KeyCardDoorTest() {
        addOneStateController("test/door", "otwierasz", ParameterKind::Trigger, "closed");

        card = &flag("kartaNiebieska", false);
        missing = &flag("kartaNiebieskaBrak", false);
        SceneObject& o = make("Door");
        staticBox(o, {0.0f, 0.0f}, {1.0f, 3.0f});
        animator = &o.addComponent<Animator>();
        animator->controller = "test/door";
        door = &o.addComponent<drzwi>();
        door->anim = animator;
        door->kartaNiebieska = card;
        door->kartaNiebieskaBrak = missing;
        her = &heroine({-5.0f, 0.0f});
        step(2);
    }

    SceneObject *card = nullptr, *missing = nullptr, *her = nullptr;
    Animator* animator = nullptr;
    drzwi* door = nullptr;
};

TEST_F(KeyCardDoorTest, WithoutTheCardTheCaptionShowsAndGoesWhenSheStepsAway) {
    moveTo(*her, {-0.8f, 0.0f});
    EXPECT_TRUE(missing->activeSelf());
    EXPECT_FALSE(animator->getBool("otwierasz"));
    moveTo(*her, {-5.0f, 0.0f});
    EXPECT_FALSE(missing->activeSelf());
    runSeconds(2.0);
    EXPECT_TRUE(door->object().activeSelf()) << "the door stays shut";
}

TEST_F(KeyCardDoorTest, WithTheCardItOpensAndIsGoneWithTheCardOneSecondOfRealTimeLater) {
    card->setActive(true);
    moveTo(*her, {-0.8f, 0.0f});
    EXPECT_FALSE(missing->activeSelf());
    EXPECT_TRUE(animator->getBool("otwierasz")) << "the opening plays";
    engine().clock().setTimeScale(0.0f);  // real time: a paused game still opens it
    runSeconds(0.9);
    EXPECT_TRUE(door->object().activeSelf());
    EXPECT_TRUE(card->activeSelf());
    runSeconds(0.2);
    EXPECT_FALSE(door->object().activeSelf());
    EXPECT_FALSE(card->activeSelf()) << "the card is used up";
}

TEST_F(KeyCardDoorTest, AnythingButTheHeroineIsIgnored) {
    card->setActive(true);
    SceneObject& crate = body("Crate", "crate", {-5.0f, 3.0f});
    moveTo(crate, {-0.8f, 0.0f});
    runSeconds(1.5);
    EXPECT_TRUE(door->object().activeSelf());
    EXPECT_TRUE(card->activeSelf());
}

}  // namespace
}  // namespace deeplight::test
