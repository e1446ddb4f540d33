// The mechanics the shipped levels place by one object each (docs/levels.md,
// "Placing the mechanics"): every one, in every level that has it, finds the
// rig's parts it works with by itself, with nothing wired in the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/ShippedFlowContent.h"
#include "flow/ShippedLevels.h"
#include "mechanics/swimming/woda.h"
#include "mechanics/swimming/woda_progressbar.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "water/WaterBody.h"

namespace deeplight::test {
namespace {

class LevelMechanicsTest : public ShippedFlowFixture {
protected:
    /// Opens each shipped level in turn and calls `check` on it.
    template <class F>
    void eachLevel(F check) {
        for (const int number : shippedLevels()) {
            const std::string level = "level" + std::to_string(number);
            SCOPED_TRACE(level);
            ASSERT_TRUE(engine->scenes().openNow(level)) << engine->scenes().lastError();
            step();
            check(*engine->activeScene());
        }
    }
};

TEST_F(LevelMechanicsTest, EachPoolReachesHerAndTheRigsAirBarAndShowsItsWaterOverItsRectangle) {
    int pools = 0;
    eachLevel([&](Scene& scene) {
        SceneObject* her = scene.find("Player");
        for (woda* pool : componentsOf<woda>(scene)) {
            ++pools;
            SCOPED_TRACE(pool->object().name());
            EXPECT_EQ(pool->bohaterka.get(), her);
            EXPECT_NE(pool->anim.get(), nullptr) << "her poses";
            ASSERT_NE(pool->woda_pasek.get(), nullptr);
            EXPECT_NE(pool->woda_pasek->getComponentInChildren<woda_progressbar>(true), nullptr) << "the air bar";
            EXPECT_FALSE(pool->woda_pasek->activeSelf()) << "hidden until she dives";
            EXPECT_NE(pool->topienie.get(), nullptr) << "the drowning warning";
            EXPECT_NE(pool->tlo.get(), nullptr) << "the drowning overlay";

            const BoxCollider* box = pool->object().getComponent<BoxCollider>();
            const WaterBody* water = pool->object().getComponentInChildren<WaterBody>(true);
            ASSERT_NE(box, nullptr);
            ASSERT_NE(water, nullptr) << "the water the player sees and crates float in";
            const Vec3 size = water->transform().lossyScale();
            const Vec3 centre = water->transform().position();
            const Vec3 zone = pool->transform().position();
            EXPECT_NEAR(size.x, box->size().x, 1e-4f);
            EXPECT_NEAR(size.y, box->size().y, 1e-4f);
            EXPECT_NEAR(centre.x, zone.x + box->offset().x, 1e-4f);
            EXPECT_NEAR(centre.y, zone.y + box->offset().y, 1e-4f);
        }
    });
    EXPECT_GT(pools, 0) << "the flooded galleries have pools";
}

}  // namespace
}  // namespace deeplight::test
