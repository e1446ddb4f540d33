// The dash's after-image pool and the after-images themselves.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "player/HeroineRoom.h"
#include "player/PlayerAfterImagePool.h"
#include "player/PlayerAfterImageSprite.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

// Follows after-images through their round trip. GetFromPool takes one from the waiting queue,
// switches it on and gives it the heroine's picture and pose; AddToPool, or the end of its active
// time, switches it off and queues it again. The fixture builds the heroine's room first, so the
// pool has already woken and filled itself when a test begins.
class AfterImages : public HeroineTest {
protected:
    AfterImages() { build(); }
    PlayerAfterImagePool& pool() { return *room.pool; }
};

TEST_F(AfterImages, ThePoolMakesTenAtWakeAndHidesThemUnderItself) {
    EXPECT_EQ(PlayerAfterImagePool::Instance.get(), &pool());
    EXPECT_EQ(pool().madeCount(), 10);
    ASSERT_EQ(pool().availableObjects.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SceneObject* image = pool().availableObjects.at(i).get();
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->activeSelf());
        EXPECT_EQ(image->parent(), &pool().object());
    }
}

TEST_F(AfterImages, AnEleventhImageWhileTenAreOutGrowsThePoolToTwenty) {
    // A set counts distinct images, so handing the same one out twice would leave fewer than 11.
    std::set<SceneObject*> out;
    for (int i = 0; i < 11; ++i) {
        SceneObject* image = pool().GetFromPool();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->activeSelf());
        out.insert(image);
    }
    EXPECT_EQ(out.size(), 11u);
    // The eleventh request finds the queue empty and ten more are made: 20 in all, 11 out and 9
    // waiting.
    EXPECT_EQ(pool().madeCount(), 20);
    EXPECT_EQ(pool().availableObjects.size(), 9u);
}

TEST_F(AfterImages, ThePoolHandsOutTheImageThatWaitedLongest) {
    std::vector<SceneObject*> taken;
    for (int i = 0; i < 10; ++i) taken.push_back(pool().GetFromPool());
    // Returned in the order 2, 0, 1 so that a queue can be told from a stack, which would give
    // back 1, 0, 2.
    pool().AddToPool(*taken[2]);
    pool().AddToPool(*taken[0]);
    pool().AddToPool(*taken[1]);
    EXPECT_FALSE(taken[2]->activeSelf());
    EXPECT_EQ(pool().GetFromPool(), taken[2]);
    EXPECT_EQ(pool().GetFromPool(), taken[0]);
    EXPECT_EQ(pool().GetFromPool(), taken[1]);
    EXPECT_EQ(pool().madeCount(), 10);
}

TEST_F(AfterImages, AnImageCopiesHerPictureAndPoseAtTheMomentItIsTaken) {
    room.heroine->getComponent<SpriteRenderer>()->sprite = SpriteId{"heroine/dash"};
    pad.horizontal(-1.0f);  // she turns to face left: a half turn about the vertical axis
    // Gives her time to finish turning before the image is taken. No frame passes between taking
    // it and reading both positions, so they can be compared directly.
    step(5);
    pad.horizontal(0.0f);
    SceneObject* image = pool().GetFromPool();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getComponent<SpriteRenderer>()->sprite.name, "heroine/dash");
    const Vec3 her = room.heroine->transform().position();
    const Vec3 mine = image->transform().position();
    EXPECT_FLOAT_EQ(mine.x, her.x);
    EXPECT_FLOAT_EQ(mine.y, her.y);
    // After a half turn her right axis points along negative x, so a value near -1 means that the
    // rotation was copied as well as the position.
    EXPECT_LT(image->transform().right().x, -0.99f);  // faces her way

    auto* sprite = image->getComponent<PlayerAfterImageSprite>();
    EXPECT_FLOAT_EQ(sprite->alpha, sprite->alphaSet);
    EXPECT_EQ(sprite->player.get(), room.heroine);
}

TEST_F(AfterImages, AnImageFadesLinearlyAndGoesBackAfterItsActiveTime) {
    SceneObject* image = pool().GetFromPool();
    auto* sprite = image->getComponent<PlayerAfterImageSprite>();
    step();
    // One frame of decay from the starting alpha. The fade is a subtraction and not a
    // multiplication, so it is linear.
    const float expected = sprite->alphaSet - sprite->alphaDecay * kFrameSec;
    EXPECT_NEAR(sprite->alpha, expected, 1e-5f);
    const Color shown = image->getComponent<SpriteRenderer>()->color;
    EXPECT_EQ(shown, (Color{1.0f, 1.0f, 1.0f, sprite->alpha}));

    step(4);  // 0.083 s of its 0.1 s
    EXPECT_TRUE(image->activeSelf());
    // Eight frames in all, about 0.133 s, which is past the active time.
    step(3);
    EXPECT_FALSE(image->activeSelf());
    ASSERT_FALSE(pool().availableObjects.empty());
    EXPECT_EQ(pool().availableObjects.at(pool().availableObjects.size() - 1).get(), image);  // queued at the back
    EXPECT_GT(sprite->alpha, 0.7f);  // about 0.715 when it vanishes
}

}  // namespace
}  // namespace deeplight::test
