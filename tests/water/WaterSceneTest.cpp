// The shipped water test scene: everything floats, falling in splashes, bodies
// can be dragged, and reloading it leaves no water behind in the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/ShippedContent.h"
#include "water/BuoyantBody.h"
#include "water/DraggableRB.h"
#include "water/WaterBody.h"
#include "water/WaterRenderGlobals.h"
#include "water/WaterTypes.h"

namespace deeplight {
namespace {

constexpr float kStep = 0.02f;
// These must match the object names in the water_test scene, as the test looks each one up by
// name.
const char* const kFloaters[] = {"Crate 1", "Crate 2", "Crate 3", "Plank", "Barrel"};

class WaterSceneTest : public test::ShippedContentFixture {
protected:
    WaterSceneTest() : ShippedContentFixture(registerWaterTypes) { WaterRenderGlobals::global().reset(); }
    ~WaterSceneTest() override { WaterRenderGlobals::global().reset(); }

    void open() { ASSERT_TRUE(engine->scenes().openNow("water_test")) << engine->scenes().lastError(); }
    // Rounds to the nearest whole frame, since the float quotient can fall just under it and a
    // plain cast would lose a frame. run(0.5f) gives 25 frames and run(0.04f) gives 2.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) engine->advanceFrame(kStep);
    }
    Scene& scene() { return *engine->activeScene(); }
    template <class T>
    T& on(const char* name) {
        SceneObject* o = scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
};

TEST_F(WaterSceneTest, BodiesFallInWithASplashAndFloat) {
    open();
    WaterBody& water = on<WaterBody>("Water");
    float deepestTrough = 0.0f;
    for (int i = 0; i < 400; ++i) {  // 8 s
        engine->advanceFrame(kStep);
        // The lowest velocity is kept over the whole run, because a splash is brief and may have
        // died down by the last frame.
        for (float v : water.vels) deepestTrough = std::min(deepestTrough, v);
    }
    EXPECT_LE(deepestTrough, -water.maxVelocity) << "falling bodies should have pushed the surface down hard";
    // The water's position is its centre and its height is its y scale, so the surface at rest
    // lies half the scale above: a centre at y 1 with scale 4 would put it at 3.
    const float surfaceY = water.transform().position().y + 0.5f * water.transform().lossyScale().y;
    for (const char* name : kFloaters) {
        EXPECT_TRUE(on<BuoyantBody>(name).isSub) << name;
        const float y = scene().find(name)->transform().position().y;
        EXPECT_NEAR(y, surfaceY, 0.6f) << name << " should float at the surface";
    }
    MeshRenderer& mesh = on<MeshRenderer>("Water");
    EXPECT_TRUE(mesh.isValid());
    EXPECT_EQ(mesh.vertices.size(), 40u);
    // A local height of 0.5 is the same resting top that surfaceY is worked out from, so another
    // value means the waves have reached the vertices.
    EXPECT_NE(mesh.vertices[20].y, 0.5f) << "the surface moves in the mesh too";
    Camera& camera = on<Camera>("Main Camera");
    EXPECT_FALSE(camera.drawsLayer(4));
    ASSERT_EQ(camera.passes().size(), 1u);
    EXPECT_EQ(camera.passes()[0].renderers.size(), 1u) << "the pool's mesh";
}

TEST_F(WaterSceneTest, CrateFollowsThePointerWhileHeld) {
    open();
    // 300 frames let the crate fall and settle, so it is still under the pointer when the press is
    // handled a frame later.
    run(6.0f);
    Input& input = engine->input();
    const Vec2 screen{1280, 720};
    // The input and worldToScreen must use the same screen size, or the pixels would lead back to
    // a different world point.
    input.setScreenSize(screen);
    Camera& camera = on<Camera>("Main Camera");
    SceneObject& crate = *scene().find("Crate 1");
    const Vec2 grab = camera.worldToScreen(crate.transform().position(), screen);
    input.setPointer(grab, true);
    // The press gets a frame of its own on the crate before the pointer moves off, because a drag
    // starts only when the body itself is pressed.
    engine->advanceFrame(kStep);
    ASSERT_TRUE(on<DraggableRB>("Crate 1").dragging);
    const Vec3 target{-3.0f, 6.0f, 0.0f};
    input.setPointer(camera.worldToScreen(target, screen), true);
    run(0.5f);
    const Vec2 at = on<PhysicsBody>("Crate 1").position();
    EXPECT_NEAR(at.x, target.x, 0.3f);
    EXPECT_NEAR(at.y, target.y, 0.3f);
    // The pointer stays on the target and only the button changes, so the end of the drag can come
    // from nothing but the release.
    input.setPointer(camera.worldToScreen(target, screen), false);
    engine->advanceFrame(kStep);
    EXPECT_FALSE(on<DraggableRB>("Crate 1").dragging);
}

TEST_F(WaterSceneTest, ReloadingHundredTimesKeepsTheRegistryAtItsFirstLoadSize) {
    open();
    run(0.1f);
    // waterBodies is static and outlives the scene, so a body that failed to leave it would add to
    // the count on each reload. The size is measured rather than written down, so the scene may
    // gain water without breaking the test.
    const std::size_t afterFirstLoad = WaterBody::waterBodies.size();
    ASSERT_GE(afterFirstLoad, 1u);
    for (int i = 0; i < 100; ++i) {
        engine->scenes().reload();
        run(0.04f);
        ASSERT_EQ(WaterBody::waterBodies.size(), afterFirstLoad) << "after reload " << i + 1;
    }
    // The count alone would not show a dead entry standing in for a missing live one.
    for (const Ref<WaterBody>& w : WaterBody::waterBodies) EXPECT_TRUE(w);
}

}  // namespace
}  // namespace deeplight
