// The reduced-flashing assist: a flash shows at a quarter of its strength
// each time it comes on (never less and less), its pulse is held still,
// and with the assist off nothing changes.
#include <gtest/gtest.h>

#include "platform/OptionSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/render/FlashSoftener.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/render/SpriteRenderer.h"
#include "support/SceneFixture.h"

namespace deeplight::test {
namespace {

class FlashSoftenerTest : public SceneFixture {
protected:
    SceneObject& flash() {
        SceneObject& o = make("Flash");
        o.addComponent<FullScreenOverlay>().opacity = 0.8f;
        o.addComponent<SpriteRenderer>().color = {1.0f, 1.0f, 1.0f, 0.6f};
        o.addComponent<Animator>();
        o.addComponent<FlashSoftener>();
        step();
        return o;
    }
};

TEST_F(FlashSoftenerTest, WithTheAssistOnEveryShowingIsAQuarterAsStrongAndStill) {
    engine().prefs().setInt("opt.reducedFlashing", 1);
    SceneObject& o = flash();
    for (int showing = 0; showing < 3; ++showing) {
        EXPECT_FLOAT_EQ(o.getComponent<FullScreenOverlay>()->opacity, 0.8f * options::kReducedFlashAlpha);
        EXPECT_FLOAT_EQ(o.getComponent<SpriteRenderer>()->color.a, 0.6f * options::kReducedFlashAlpha);
        EXPECT_FALSE(o.getComponent<Animator>()->enabled());
        o.setActive(false);
        step();
        o.setActive(true);
        step();
    }
}

TEST_F(FlashSoftenerTest, WithTheAssistOffTheFlashIsLeftAsItIs) {
    SceneObject& o = flash();
    EXPECT_FLOAT_EQ(o.getComponent<FullScreenOverlay>()->opacity, 0.8f);
    EXPECT_FLOAT_EQ(o.getComponent<SpriteRenderer>()->color.a, 0.6f);
    EXPECT_TRUE(o.getComponent<Animator>()->enabled());
}

}  // namespace
}  // namespace deeplight
