// Cost of the heroine: her controller's frame and physics step on their own,
// a whole engine frame of a small room while she runs and jumps, and the heap
// allocations made during a dash (counted by replacing the global operator
// new; Box2D's own allocations by standing in for its allocation hook).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "player/HeroineInput.h"
#include "player/PlayerAfterImagePool.h"
#include "player/PlayerAfterImageSprite.h"
#include "player/PlayerController.h"
#include "player/PlayerTypes.h"
#include "support/AllocationCounter.h"

// ---------------------------------------------------------------- the room

namespace deeplight {
namespace {

constexpr float kFrameSec = 1.0f / 60.0f;
constexpr int kGroundLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kPlayerLayer = 10;
constexpr const char* kController = "bench/heroine";
constexpr const char* kAfterImage = "bench/afterimage";

AnimatorController heroineController() {
    AnimatorController c;
    for (const char* b : {"isWalking", "isGrounded", "isWallSliding", "dash", "shake"}) {
        c.parameters.push_back({b, ParameterKind::Bool, 0.0});
    }
    c.parameters.push_back({"yVelocity", ParameterKind::Float, 0.0});
    c.states.push_back(AnimatorState{"idle"});
    return c;
}

SceneObject* makeAfterImage(Scene& scene, const TemplateId&, SceneObject* parent, std::string&) {
    SceneObject& image = scene.createObject("AfterImage", parent);
    image.addComponent<SpriteRenderer>();
    image.addComponent<PlayerAfterImageSprite>();
    return &image;
}

SceneObject& block(Scene& scene, Vec2 center, Vec2 size, int layer) {
    SceneObject& o = scene.createObject("Block");
    o.setLayer(layer);
    o.transform().setPosition({center.x, center.y, 0.0f});
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

/// A long floor with a wall at each end, the heroine in the middle.
struct HeroineRoom {
    Engine engine;
    PlayerController* pc = nullptr;
    PhysicsBody* body = nullptr;

    HeroineRoom() : engine(EngineConfig{"", "", false}) {
        registerPlayerTypes(ComponentRegistry::global());
        std::string error;
        engine.animations().addController(kController, heroineController(), error);
        engine.setTemplateSource(makeAfterImage);
        engine.virtualInput().setTouchControlsActive(true);
        engine.scenes().registerScene("room", [this](Scene& s, std::string&) { build(s); return true; });
        engine.scenes().openNow("room");
        setInput(0.0f, false, false);
        frames(10);
    }

    void build(Scene& s) {
        s.beginBatch();
        block(s, {0, -0.5f}, {200, 1}, kGroundLayer);
        block(s, {-60.5f, 10}, {1, 20}, kWallLayer);
        block(s, {60.5f, 10}, {1, 20}, kWallLayer);
        SceneObject& camera = s.createObject("CameraRig");
        Animator& rig = camera.addComponent<Animator>();
        rig.controller = kController;
        SceneObject& poolObject = s.createObject("AfterImages");
        poolObject.addComponent<PlayerAfterImagePool>().afterImageTemplate = TemplateId{kAfterImage};

        SceneObject& her = s.createObject("Player");
        her.setTag("Player");
        her.setLayer(kPlayerLayer);
        her.transform().setPosition({0, 0.81f, 0});
        body = &her.addComponent<PhysicsBody>();
        body->setGravityScale(4.0f);
        body->setFixedRotation(true);
        BoxCollider& box = her.addComponent<BoxCollider>();
        box.setSize({0.8f, 1.6f});
        box.setFriction(0.0f);
        her.addComponent<SpriteRenderer>().sprite = SpriteId{"kira/idle"};
        her.addComponent<Animator>().controller = kController;
        SceneObject& feet = s.createObject("GroundCheck", &her);
        feet.transform().setLocalPosition({0, -0.8f, 0});
        SceneObject& eyes = s.createObject("WallCheck", &her);
        pc = &her.addComponent<PlayerController>();
        pc->groundCheck = &feet;
        pc->wallCheck = &eyes;
        pc->groundCheckRadius = 0.2f;
        pc->wallCheckDistance = 0.5f;
        pc->whatIsGround = 1u << kGroundLayer;
        pc->whatIsWall = 1u << kWallLayer;
        pc->deathKamera = &rig;
        s.endBatch();
    }

    void setInput(float horizontal, bool jump, bool dash) {
        engine.virtualInput().setVirtualAxis(kHorizontalAxis, horizontal);
        engine.virtualInput().setVirtualButton(kJumpButton, jump);
        engine.virtualInput().setVirtualButton(kDashButton, dash);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.advanceFrame(kFrameSec);
    }
    /// One dash from the press until a few frames after it ends.
    void dash(int direction) {
        setInput(float(direction), false, true);
        frames(1);
        setInput(0.0f, false, false);
        while (pc->isDashing) frames(1);
        frames(3);
    }
};

/// She runs from wall to wall and jumps every 40 frames.
void runAndJump(HeroineRoom& room, int& frame, float& direction) {
    const float x = room.pc->transform().position().x;
    if ((x > 50.0f && direction > 0) || (x < -50.0f && direction < 0)) direction = -direction;
    room.setInput(direction, frame % 40 < 10, false);
    room.frames(1);
    ++frame;
}

void BM_HeroineControllerFrame(benchmark::State& state) {
    HeroineRoom room;
    room.setInput(1.0f, false, false);
    room.frames(30);
    for (auto _ : state) room.pc->frame();
}
BENCHMARK(BM_HeroineControllerFrame);

void BM_HeroineControllerPhysicsStep(benchmark::State& state) {
    HeroineRoom room;
    room.setInput(1.0f, false, false);
    room.frames(30);
    for (auto _ : state) room.pc->physicsStep();
}
BENCHMARK(BM_HeroineControllerPhysicsStep);

void BM_RoomPhysicsStep(benchmark::State& state) {
    HeroineRoom room;
    room.setInput(1.0f, false, false);
    room.frames(30);
    for (auto _ : state) room.engine.activeScene()->physics().step(0.02f);
}
BENCHMARK(BM_RoomPhysicsStep);

void BM_RoomFrameRunningAndJumping(benchmark::State& state) {
    HeroineRoom room;
    int frame = 0;
    float direction = 1.0f;
    for (int i = 0; i < 200; ++i) runAndJump(room, frame, direction);
    const long before = bench::allAllocations();
    for (auto _ : state) runAndJump(room, frame, direction);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::allAllocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_RoomFrameRunningAndJumping);

/// Whole dashes, from the press to three frames after the end, after twenty
/// dashes have brought the scheduler's and the contact buffers to their
/// largest size (a buffer grows once when more work is due at once than
/// ever before; that is warm-up, not a dash's cost).
void BM_Dash(benchmark::State& state) {
    HeroineRoom room;
    room.pc->dashCoolDown = 0.0f;
    for (int i = 0; i < 20; ++i) room.dash(i % 2 ? -1 : 1);
    long allocs = 0;
    long images = 0;
    int direction = 1;
    for (auto _ : state) {
        const long before = bench::allAllocations();
        room.dash(direction);
        allocs += bench::allAllocations() - before;
        direction = -direction;
        ++images;
    }
    state.counters["allocs"] = double(allocs);  // over every counted dash
    state.counters["dashes"] = double(images);
    state.counters["pool_made"] = double(PlayerAfterImagePool::Instance->madeCount());
}
BENCHMARK(BM_Dash);

}  // namespace
}  // namespace deeplight

BENCHMARK_MAIN();
