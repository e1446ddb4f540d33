// The water's screen pass on a camera, and dragging bodies with the pointer.
#include "water/WaterEffect.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/SceneFixture.h"
#include "water/DraggableRB.h"
#include "water/WaterRenderGlobals.h"

namespace deeplight {
namespace {

// Every step in these tests lasts 0.02 s, so a step count turns into time directly: step(2, kStep)
// is 0.04 s.
constexpr float kStep = 0.02f;

// Fixture for tests that read the shader keyword. WaterRenderGlobals::global() outlives a single
// test, so it is reset on the way in and on the way out; a keyword left on by an earlier test
// would otherwise satisfy a keywordOn check by itself.
class WaterEffectTest : public test::SceneFixture {
protected:
    WaterEffectTest() { WaterRenderGlobals::global().reset(); }
    ~WaterEffectTest() override { WaterRenderGlobals::global().reset(); }

    SceneObject& cameraObject() {
        SceneObject& o = make("Main Camera");
        o.setTag(Camera::kMainCameraTag);
        o.addComponent<Camera>();
        return o;
    }
    // The mesh goes on kWaterLayer because the pass picks its renderers by layer; a renderer left
    // on layer 0 stays out of it.
    MeshRenderer& waterMesh(const char* name) {
        SceneObject& o = make(name);
        o.setLayer(WaterEffect::kWaterLayer);
        return o.addComponent<MeshRenderer>();
    }
};

// The meshes exist before the effect is added, and no frame is stepped, so the pass must be
// complete as soon as addComponent returns. The renderers are expected in the order they were
// made: pool, then puddle.
TEST_F(WaterEffectTest, PassDrawsTheWaterLayerOverACopyOfTheFrameAndTheCameraStopsDrawingIt) {
    MeshRenderer& pool = waterMesh("pool");
    MeshRenderer& puddle = waterMesh("puddle");
    make("crate").addComponent<SpriteRenderer>();
    SceneObject& cam = cameraObject();
    cam.addComponent<WaterEffect>();
    Camera& camera = *cam.getComponent<Camera>();
    EXPECT_FALSE(camera.drawsLayer(WaterEffect::kWaterLayer));
    EXPECT_TRUE(camera.drawsLayer(0));
    EXPECT_TRUE(camera.renderToTexture);
    EXPECT_TRUE(camera.depthTexture);
    EXPECT_TRUE(WaterRenderGlobals::global().keywordOn("WATER_ADVANCED_ON"));
    ASSERT_EQ(camera.passes().size(), 1u);
    const CameraPass& pass = camera.passes()[0];
    EXPECT_EQ(pass.name, "Water Effect");
    EXPECT_EQ(pass.imageCopyName, "_MainRender");
    EXPECT_EQ(pass.event, CameraEvent::AfterTransparent);
    ASSERT_EQ(pass.renderers.size(), 2u) << "the sprite on layer 0 is not water";
    EXPECT_EQ(pass.renderers[0].get(), &pool);
    EXPECT_EQ(pass.renderers[1].get(), &puddle);
}

// Switching off has to undo three things together: the camera's hidden layer, its pass and the
// global keyword. Switching on again must add one pass, not a second beside an old one.
TEST_F(WaterEffectTest, SwitchingOffAndOnRestoresThenRemovesTheLayerAndLeavesOnePass) {
    SceneObject& cam = cameraObject();
    WaterEffect& effect = cam.addComponent<WaterEffect>();
    Camera& camera = *cam.getComponent<Camera>();
    ASSERT_EQ(camera.passes().size(), 1u) << "a scene without water still gets the pass (the copy only)";
    EXPECT_TRUE(camera.passes()[0].renderers.empty());
    effect.setEnabled(false);
    EXPECT_TRUE(camera.drawsLayer(WaterEffect::kWaterLayer));
    EXPECT_TRUE(camera.passes().empty());
    EXPECT_FALSE(WaterRenderGlobals::global().keywordOn("WATER_ADVANCED_ON"));
    // Made while the effect is off, so only the rebuild in setEnabled(true) can put it in the
    // pass.
    MeshRenderer& late = waterMesh("late water");
    effect.setEnabled(true);
    EXPECT_FALSE(camera.drawsLayer(WaterEffect::kWaterLayer));
    ASSERT_EQ(camera.passes().size(), 1u);
    ASSERT_EQ(camera.passes()[0].renderers.size(), 1u) << "rebuilding picks up water made since";
    EXPECT_EQ(camera.passes()[0].renderers[0].get(), &late);
    EXPECT_TRUE(WaterRenderGlobals::global().keywordOn("WATER_ADVANCED_ON"));
}

TEST_F(WaterEffectTest, LeavingTheSceneSwitchesTheWaterKeywordOff) {
    cameraObject().addComponent<WaterEffect>();
    ASSERT_TRUE(WaterRenderGlobals::global().keywordOn("WATER_ADVANCED_ON"));
    engine().scenes().reload();
    // The keyword is read after a frame has run, which gives the reload time to take the old
    // camera and its effect away.
    step(1, kStep);
    EXPECT_FALSE(WaterRenderGlobals::global().keywordOn("WATER_ADVANCED_ON"));
}

// Inherits the keyword resets and cameraObject(). The drag needs a main camera and a screen size
// to turn pointer pixels into a world position, so both are set before a crate is made.
class DraggableRBTest : public WaterEffectTest {
protected:
    static constexpr Vec2 kScreen{100, 100};  // camera half-height 5: 10 pixels per world unit

    DraggableRBTest() {
        SceneObject& cam = cameraObject();
        cam.getComponent<Camera>()->orthographicSize = 5.0f;
        engine().input().setScreenSize(kScreen);
    }
    // Gravity is off so that the drag alone moves the body and the tests can expect exact
    // positions.
    DraggableRB& crate(float mass) {
        SceneObject& o = make("crate");
        PhysicsBody& body = o.addComponent<PhysicsBody>();
        body.setMass(mass);
        body.setGravityScale(0.0f);
        o.addComponent<BoxCollider>();
        return o.addComponent<DraggableRB>();
    }
    /// The pointer at world (x, y), held or not, for the next frame.
    void pointer(Vec2 world, bool held) {
        // Undoes the camera's view for a camera at the origin. Screen y grows downwards, so y is
        // flipped: world (1, 0) becomes pixel (60, 50) and world (4, 4) becomes (90, 10).
        engine().input().setPointer({(world.x + 5.0f) * 10.0f, (5.0f - world.y) * 10.0f}, held);
    }
};

// Each step should move the body by mass times its distance to the pointer. From x 0 with the
// pointer at 1, mass 1 lands on 0 + 1 * 1 = 1 and mass 2 on 0 + 2 * 1 = 2. The second figure also
// shows that the pressing step must leave the body where it was.
TEST_F(DraggableRBTest, HeldBodyMovesMassTimesItsDistanceToThePointerEachStep) {
    struct Case {
        float mass;
        float landsAt;
    };
    const Case cases[] = {{1.0f, 1.0f}, {2.0f, 2.0f}};  // a heavier body overshoots
    for (const Case& c : cases) {
        DraggableRB& drag = crate(c.mass);
        step(1, kStep);
        pointer({0.2f, 0.1f}, true);  // pressed on the crate
        step(1, kStep);
        ASSERT_TRUE(drag.dragging);
        pointer({1.0f, 0.0f}, true);
        step(1, kStep);
        PhysicsBody& body = *drag.rb.get();
        EXPECT_NEAR(body.position().x, c.landsAt, 1e-4f) << "mass " << c.mass;
        EXPECT_NEAR(body.position().y, 0.0f, 1e-4f);
        EXPECT_EQ(body.angularVelocity(), 0.0f);
        pointer({4.0f, 4.0f}, false);  // let go away from the crate
        step(1, kStep);
        EXPECT_FALSE(drag.dragging);
        // The crate is taken out, with a frame to finish the removal, so the next mass starts at
        // the origin with no earlier body in its way. The drag reference must not be used after
        // this.
        scene().remove(drag.object());
        step(1, kStep);
    }
}

TEST_F(DraggableRBTest, PressingBesideTheBodyDoesNotGrabIt) {
    DraggableRB& drag = crate(1.0f);
    step(1, kStep);
    pointer({2.0f, 0.0f}, true);
    // The button stays down for two steps, so neither the first press nor the continued hold may
    // start a drag. Without gravity the body can be compared with the origin exactly.
    step(2, kStep);
    EXPECT_FALSE(drag.dragging);
    EXPECT_EQ(drag.rb->position(), Vec2(0, 0));
}

}  // namespace
}  // namespace deeplight
