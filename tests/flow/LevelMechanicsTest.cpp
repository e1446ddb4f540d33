// The mechanics the shipped levels place by one object each (docs/levels.md,
// "Placing the mechanics"): every one, in every level that has it, finds the
// rig's parts it works with by itself, with nothing wired in the map.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/ShippedFlowContent.h"
#include "enemies/FacingTravel.h"
#include "enemies/wrogNietoperz.h"
#include "flow/ShippedLevels.h"
#include "mechanics/platforms/platforma_ruchoma.h"
#include "mechanics/swimming/woda.h"
#include "mechanics/swimming/woda_progressbar.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "water/WaterBody.h"

namespace deeplight::test {
namespace {

// Sweeps every shipped level for one kind of mechanic per test: `eachLevel` opens a level, lets it
// run a frame and hands its scene to the test's lambda, which checks each component it finds
// there. The map wires nothing, so the checks read the references the components found for
// themselves. Each test also counts what it met and expects more than zero, because a sweep that
// finds no such object would otherwise pass without checking anything.
class LevelMechanicsTest : public ShippedFlowFixture {
protected:
    /// Opens each shipped level in turn and calls `check` on it.
    template <class F>
    void eachLevel(F check) {
        for (const int number : shippedLevels()) {
            const std::string level = "level" + std::to_string(number);
            SCOPED_TRACE(level);
            // A fatal assertion only leaves the function it stands in. Here that ends the sweep at
            // the first level that does not open, while one inside `check` ends that level's
            // checks and the next level still opens.
            ASSERT_TRUE(engine->scenes().openNow(level)) << engine->scenes().lastError();
            // The components look up the heroine, camera and panels once the scene runs, so the
            // checks need this frame first.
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
            // Fatal because the next lines go through this pointer; the same holds for the box and
            // the water below.
            ASSERT_NE(pool->woda_pasek.get(), nullptr);
            EXPECT_NE(pool->woda_pasek->getComponentInChildren<woda_progressbar>(true), nullptr) << "the air bar";
            EXPECT_FALSE(pool->woda_pasek->activeSelf()) << "hidden until she dives";
            EXPECT_NE(pool->topienie.get(), nullptr) << "the drowning warning";
            EXPECT_NE(pool->tlo.get(), nullptr) << "the drowning overlay";

            const BoxCollider* box = pool->object().getComponent<BoxCollider>();
            const WaterBody* water = pool->object().getComponentInChildren<WaterBody>(true);
            ASSERT_NE(box, nullptr);
            ASSERT_NE(water, nullptr) << "the water the player sees and crates float in";
            // The water's world scale must equal the box size, and its centre the pool's position
            // plus the box offset. A pool at (10, 5) with a 4 by 2 box offset by (0, -1) needs
            // water scaled 4 by 2 and centred at (10, 4).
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

TEST_F(LevelMechanicsTest, EachPiranhaSwimsItsLineFacingItsWayWithALethalBite) {
    int piranhas = 0;
    eachLevel([&](Scene& scene) {
        const std::vector<FacingTravel*> fish = componentsOf<FacingTravel>(scene);
        // The way it swims now: over the last two frames, so a turn at the end of
        // its line earlier on (where it is depends on the level's clock) does not count.
        step(18);
        // Holds one position per entry of `fish`, in the same order. Travellers that are not
        // piranhas are kept here and skipped only in the loop below, so that index i means the
        // same object in both lists.
        std::vector<Vec3> before;
        for (FacingTravel* f : fish) before.push_back(f->transform().position());
        step(2);
        for (std::size_t i = 0; i < fish.size(); ++i) {
            SceneObject& piranha = fish[i]->object();
            if (!piranha.getComponent<wrogNietoperz>()) continue;
            ++piranhas;
            SCOPED_TRACE(piranha.name());
            const float moved = piranha.transform().position().x - before[i].x;
            // Besides proving motion, this keeps the sign of `moved` meaningful for the facing
            // check.
            ASSERT_GT(std::fabs(moved), 0.001f) << "it swims";
            // The flag says which way the picture looks at positive scale. With the flag true, a
            // scale of -1 gives false == true, so she faces left and `moved` must be negative;
            // with the flag false, the same scale gives true and `moved` must be positive.
            const bool facesRight = (piranha.transform().localScale().x > 0) == fish[i]->facesRightAtPositiveScale;
            EXPECT_EQ(facesRight, moved > 0) << "it faces the way it swims";
            const SceneObject* bite = piranha.findChild("Fish");
            ASSERT_NE(bite, nullptr);
            EXPECT_EQ(bite->tag(), "przeszkoda") << "its bite kills her";
            const BoxCollider* box = bite->getComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
        }
    });
    EXPECT_GT(piranhas, 0) << "the galleries have piranhas";
}

TEST_F(LevelMechanicsTest, EachMovingPlatformCarriesHerAndTheCameraAlongItsLine) {
    int platforms = 0;
    eachLevel([&](Scene& scene) {
        for (platforma_ruchoma* p : componentsOf<platforma_ruchoma>(scene)) {
            ++platforms;
            SCOPED_TRACE(p->object().name());
            EXPECT_EQ(p->bohaterka.get(), scene.find("Player"));
            EXPECT_EQ(p->kamerka.get(), scene.find("CameraRig"));
            // Platforms are measured one after another while the whole scene keeps running, so
            // each takes its own start just before its 30 frames. The straight distance is used,
            // so a line in any direction counts.
            const Vec3 start = p->transform().position();
            step(30);
            EXPECT_GT(glm::length(p->transform().position() - start), 0.05f) << "it moves along its line";
        }
    });
    EXPECT_GT(platforms, 0) << "the galleries have moving platforms";
}

}  // namespace
}  // namespace deeplight::test
