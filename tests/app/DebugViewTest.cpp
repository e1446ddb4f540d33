// The F3 view off screen: collider outlines, and the rays cast in the last
// few physics steps (red up to what they met, grey where they missed),
// which vanish once nothing casts them.
#include <gtest/gtest.h>

#include "app/DrawFixture.h"
#include "app/sdl/DebugDrawer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerTable.h"
#include "platform/physics/PhysicsWorld.h"

namespace deeplight::test {
namespace {

bool isRayRed(const Rgba& p) { return p.r > 200 && p.g < 80 && p.b < 80; }
bool isRayGrey(const Rgba& p) { return p.r > 120 && std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 20; }
bool isOutlineGreen(const Rgba& p) { return p.g > 200 && p.r < 60; }

class DebugViewTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        debugView_ = true;
        // A 1 m wall whose left face is at x = 2.
        SceneObject& wall = make("Wall");
        wall.transform().setLocalPosition({2.5f, 0.0f, 0.0f});
        wall.addComponent<BoxCollider>();
        step();
    }
    /// A ray along y = `y` from x = -3 to the right, 8 m long.
    RayHit cast(float y) { return scene().physics().rayCast({-3.0f, y}, {1.0f, 0.0f}, 8.0f, kAllLayers); }
    /// Whether a pixel within one of the world point's picture pixel passes
    /// `test` (lines are one pixel thin and may fall on either side).
    template <class Test>
    bool near(Vec2 world, Test test) const {
        const Vec2 p = toPicture(world);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (test(pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy))) return true;
        return false;
    }
};

TEST_F(DebugViewTest, RaysShowWhereTheyHitAndWhereTheyMissed) {
    ASSERT_TRUE(cast(0.0f).hit);    // meets the wall at x = 2
    ASSERT_FALSE(cast(2.0f).hit);   // passes above it
    draw();
    EXPECT_TRUE(near({2.0f, 0.3f}, isOutlineGreen));
    EXPECT_TRUE(near({0.0f, 0.0f}, isRayRed)) << "the hitting ray, before the wall";
    EXPECT_FALSE(near({4.0f, 0.0f}, isRayRed)) << "nothing drawn past the point it met";
    EXPECT_TRUE(near({0.0f, 2.0f}, isRayGrey)) << "the missing ray";
    EXPECT_TRUE(near({4.5f, 2.0f}, isRayGrey)) << "drawn to its full length";
}

TEST_F(DebugViewTest, RaysFadeOutOnceNothingCastsThem) {
    cast(0.0f);
    const std::uint64_t castAt = scene().physics().stepCount();
    while (scene().physics().stepCount() <= castAt + DebugDrawer::kRaySteps) step();
    draw();
    EXPECT_FALSE(near({0.0f, 0.0f}, isRayRed));
    EXPECT_TRUE(near({2.0f, 0.3f}, isOutlineGreen)) << "colliders stay";
}

}  // namespace
}  // namespace deeplight::test
