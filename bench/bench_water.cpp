// Cost of the water in play: 50 floating bodies (25 by circles, 25 exact) in two
// pools of 20 surface nodes, once they have settled. Measures the water's and the
// floating bodies' physics-step work alone, and the whole step with Box2D, with
// the heap allocations of each (counted by replacing the global operator new,
// and Box2D's by standing in for its allocation hook).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "water/BuoyantBody.h"
#include "water/WaterBody.h"
#include "support/AllocationCounter.h"

// ---------------------------------------------------------------- the pools

namespace {

using namespace deeplight;

constexpr int kPools = 2;
constexpr int kBodiesPerPool = 25;  // 50 in all: every other one exact
constexpr float kPoolWidth = 30.0f;
constexpr float kPoolDepth = 4.0f;
constexpr float kSpacing = kPoolWidth / (kBodiesPerPool + 1);
constexpr float kSettleSec = 10.0f;
constexpr float kStepSec = Clock::kPhysicsStepSec;

void addPool(Scene& scene, float centreX) {
    SceneObject& o = scene.createObject("pool");
    o.transform().setLocalPosition({centreX, 0, 0});
    o.transform().setLocalScale({kPoolWidth, kPoolDepth, 1});
    o.addComponent<WaterBody>();  // 20 nodes, the shipped tuning
}

/// A crate sampled by four circles.
void addCrate(Scene& scene, Vec2 at) {
    SceneObject& o = scene.createObject("crate");
    o.transform().setLocalPosition({at.x, at.y, 0});
    PhysicsBody& body = o.addComponent<PhysicsBody>();
    body.setMass(0.4f);
    o.addComponent<BoxCollider>().setSize({0.8f, 0.8f});
    BuoyantBody& b = o.addComponent<BuoyantBody>();
    b.buoyancyMethod = BuoyancyMethod::Circles;
    b.pts = {{{-0.2f, -0.2f}, 0.2f}, {{0.2f, -0.2f}, 0.2f}, {{-0.2f, 0.2f}, 0.2f}, {{0.2f, 0.2f}, 0.2f}};
}

/// A plank (box hull) or a barrel (16-corner hull of a circle), exact method.
void addExact(Scene& scene, Vec2 at, bool barrel) {
    SceneObject& o = scene.createObject(barrel ? "barrel" : "plank");
    o.transform().setLocalPosition({at.x, at.y, 0});
    PhysicsBody& body = o.addComponent<PhysicsBody>();
    body.setLinearDrag(1.0f);
    body.setAngularDrag(1.0f);
    if (barrel) {
        body.setMass(0.6f);
        o.addComponent<CircleCollider>().setRadius(0.45f);
    } else {
        body.setMass(0.2f);  // about half the water's density, like the others
        o.addComponent<BoxCollider>().setSize({1.2f, 0.3f});
    }
    o.addComponent<BuoyantBody>().buoyancyMethod = BuoyancyMethod::Exact;
}

bool buildPools(Scene& scene, std::string&) {
    for (int p = 0; p < kPools; ++p) {
        const float centreX = (p - 0.5f) * (kPoolWidth + 2.0f);
        addPool(scene, centreX);
        for (int i = 0; i < kBodiesPerPool; ++i) {
            const Vec2 at{centreX - kPoolWidth * 0.5f + kSpacing * (i + 1), kPoolDepth * 0.5f + 0.5f};
            if (i % 2 == 0) {
                addCrate(scene, at);
            } else {
                addExact(scene, at, i % 4 == 1);
            }
        }
    }
    return true;
}

/// An engine with both pools open and their bodies settled.
std::unique_ptr<Engine> settledPools() {
    EngineConfig config;
    config.echoLog = false;
    auto engine = std::make_unique<Engine>(config);
    engine->scenes().registerScene("pools", buildPools);
    engine->scenes().openNow("pools");
    const int frames = static_cast<int>(kSettleSec / kStepSec);
    for (int i = 0; i < frames; ++i) engine->advanceFrame(kStepSec);
    return engine;
}

/// Allocations per step, and how many bodies float (all 50 should).
void report(benchmark::State& state, long long before, const Scene& scene) {
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(bench::allAllocations() - before), benchmark::Counter::kAvgIterations);
    int floating = 0;
    for (const Component* c : scene.components()) {
        const auto* b = dynamic_cast<const BuoyantBody*>(c);
        floating += b && b->isSub ? 1 : 0;
    }
    state.counters["in_water"] = floating;
}

/// The water's and the floating bodies' physics-step handlers, without Box2D.
void BM_WaterAndBuoyancyHandlers(benchmark::State& state) {
    const long long beforeBuild = bench::allAllocations();
    auto engine = settledPools();
    // Shows the counting works: building and settling the pools does allocate.
    state.counters["allocs_to_build"] = static_cast<double>(bench::allAllocations() - beforeBuild);
    Scene& scene = *engine->activeScene();
    Clock& clock = engine->clock();
    const long long before = bench::allAllocations();
    for (auto _ : state) {
        clock.beginPhysicsStep();
        scene.runPhysicsStepHandlers();
        clock.endPhysicsStep();
    }
    report(state, before, scene);
}
BENCHMARK(BM_WaterAndBuoyancyHandlers)->Unit(benchmark::kMicrosecond);

/// One whole frame of one physics step: the handlers, Box2D and the frame's other passes.
void BM_WholePhysicsStep(benchmark::State& state) {
    auto engine = settledPools();
    const long long before = bench::allAllocations();
    for (auto _ : state) engine->advanceFrame(kStepSec);
    report(state, before, *engine->activeScene());
}
BENCHMARK(BM_WholePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
