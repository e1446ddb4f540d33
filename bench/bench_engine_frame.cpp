// Cost of one frame of a busy level: 2,000 scene objects, 500 physics bodies
// (the level's static terrain is one more body with many fixtures), 200
// trigger areas, walkers doing the heroine's ground and wall checks every
// step. The argument is the share (percent) of the 100 walkers and 100
// platforms that move; the others rest and Box2D lets them sleep. One frame
// of 0.02 s runs exactly one physics step and its contact dispatch. Heap allocations in steady frames are counted by replacing the
// global operator new, and Box2D's own allocations by standing in for its
// allocation hook.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "support/AllocationCounter.h"

// ---------------------------------------------------------------- the level

namespace deeplight {
namespace {

constexpr int kObjects = 2000;
constexpr int kWalkers = 100;
constexpr int kCrates = 200;
constexpr int kPlatforms = 100;
constexpr int kPillars = 100;
constexpr int kTriggers = 200;
constexpr float kLevelWidth = 400.0f;
constexpr int kGroundLayer = 8;
constexpr int kWallLayer = 9;
constexpr float kFrameSec = 0.02f;   // one physics step per frame
constexpr int kSettleFrames = 300;   // piles come to rest, buffers reach their size
constexpr int kCountedFrames = 500;

/// Walks back and forth like the heroine and does her two checks each step.
struct Walker : Component {
    float home = 0.0f;
    float direction = 1.0f;
    bool walking = true;
    bool grounded = false;
    bool touchingWall = false;
    PhysicsBody* body = nullptr;
    void start() override { body = object().getComponent<PhysicsBody>(); }
    void physicsStep() override {
        if (!walking) return;
        const Vec3 p = transform().position();
        if (std::fabs(p.x - home) > 1.5f) direction = p.x > home ? -1.0f : 1.0f;
        PhysicsWorld& world = scene().physics();
        grounded = world.overlapCircle({p.x, p.y - 0.5f}, 0.1f, 1u << kGroundLayer) != nullptr;
        touchingWall = world.rayCast({p.x, p.y}, {direction, 0.0f}, 0.4f, 1u << kWallLayer).hit;
        body->setVelocity({direction * 3.0f, body->velocity().y});
    }
};

/// A moving platform: kinematic, reversing every two seconds.
struct Shuttle : Component {
    float sinceTurnSec = 0.0f;
    float speed = 2.0f;
    void physicsStep() override {
        sinceTurnSec += engine().clock().deltaTime();
        if (sinceTurnSec > 2.0f) {
            sinceTurnSec = 0.0f;
            speed = -speed;
        }
        if (speed != 0.0f) object().getComponent<PhysicsBody>()->setVelocity({speed, 0.0f});
    }
};

/// Counts what passes through a trigger area.
struct Counter : Component {
    int enters = 0, stays = 0, exits = 0;
    void onTriggerEnter(const Contact&) override { ++enters; }
    void onTriggerStay(const Contact&) override { ++stays; }
    void onTriggerExit(const Contact&) override { ++exits; }
};

/// A little per-frame work, as sprites and effects do.
struct Decor : Component {
    float phase = 0.0f;
    void frame() override { phase += engine().clock().deltaTime(); }
};

/// A lamp that blinks by a repeating scheduled operation and pulses by a
/// timed sequence: the delayed-work paths run in every steady frame too.
struct Lamp : Component {
    int blinks = 0;
    int pulses = 0;
    void start() override {
        scheduleRepeating("Blink", 0.1f, 0.3f);
        startSequence(pulse());
    }
    void Blink() { ++blinks; }
    Sequence pulse() {
        for (;;) {
            co_await waitGame(0.25);
            ++pulses;
        }
    }
    static void describe(TypeBuilder<Lamp>& t) { t.operation("Blink", &Lamp::Blink); }
};
constexpr int kLamps = 50;

SceneObject& at(Scene& s, const char* name, Vec2 p, SceneObject* parent = nullptr) {
    SceneObject& o = s.createObject(name, parent);
    o.transform().setPosition({p.x, p.y, 0.0f});
    return o;
}

PhysicsBody& body(SceneObject& o, BodyType type) {
    auto& b = o.addComponent<PhysicsBody>();
    b.setBodyType(type);
    return b;
}

void buildTerrain(Scene& s) {
    // A floor two tiles thick with a low step every 25 m: merged into a few boxes.
    constexpr int kColumns = static_cast<int>(kLevelWidth);
    std::vector<std::uint8_t> tiles(static_cast<std::size_t>(kColumns) * 3, 0);
    for (int c = 0; c < kColumns; ++c) {
        tiles[kColumns + c] = tiles[2 * kColumns + c] = 1;
        if (c % 25 == 0) tiles[c] = 1;
    }
    SceneObject& level = at(s, "terrain", {0.0f, 0.0f});
    level.setLayer(kGroundLayer);
    level.addComponent<TerrainCollider>().addTileGrid(tiles, kColumns, {-kLevelWidth / 2, 1.0f}, {1.0f, 1.0f});
}

void buildLevel(Scene& s, int movingPercent) {
    const auto moves = [movingPercent](int i) { return i % 100 < movingPercent; };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> along(-kLevelWidth / 2 + 5, kLevelWidth / 2 - 5);
    int objects = 0;
    buildTerrain(s);
    ++objects;
    for (int i = 0; i < kWalkers; ++i) {
        const float x = -kLevelWidth / 2 + 4.0f * i + 2.0f;
        SceneObject& w = at(s, "walker", {x, 0.5f});
        w.setTag("Player");
        body(w, BodyType::Dynamic).setFixedRotation(true);
        w.addComponent<BoxCollider>().setSize({0.5f, 1.0f});
        auto& walker = w.addComponent<Walker>();
        walker.home = x;
        walker.walking = moves(i);
        at(s, "sprite", {x, 0.5f}, &w).addComponent<Decor>();
        at(s, "groundCheck", {x, 0.0f}, &w);
        at(s, "wallCheck", {x + 0.25f, 0.5f}, &w);
        objects += 4;
    }
    for (int i = 0; i < kCrates; ++i) {
        const bool onPlatform = i % 4 == 0;
        const float x = onPlatform ? -kLevelWidth / 2 + 4.0f * (i / 4) + 1.0f : along(rng);
        SceneObject& c = at(s, "crate", {x, onPlatform ? 6.6f : 1.0f + (i % 3)});
        body(c, BodyType::Dynamic).setMass(2.0f);
        if (i % 2 == 0) c.addComponent<BoxCollider>().setSize({0.5f, 0.5f});
        else c.addComponent<CircleCollider>().setRadius(0.25f);
        at(s, "sprite", {x, 1.0f}, &c).addComponent<Decor>();
        objects += 2;
    }
    for (int i = 0; i < kPlatforms; ++i) {
        SceneObject& p = at(s, "platform", {-kLevelWidth / 2 + 4.0f * i + 1.0f, 6.0f});
        body(p, BodyType::Kinematic);
        p.addComponent<BoxCollider>().setSize({2.0f, 0.5f});
        p.addComponent<Shuttle>().speed = moves(i) ? 2.0f : 0.0f;
        p.setLayer(kGroundLayer);
        ++objects;
    }
    for (int i = 0; i < kPillars; ++i) {
        SceneObject& p = at(s, "pillar", {-kLevelWidth / 2 + 4.0f * i + 3.0f, 10.0f});
        body(p, BodyType::Static);
        p.addComponent<BoxCollider>().setSize({0.5f, 3.0f});
        p.setLayer(kWallLayer);
        ++objects;
    }
    for (int i = 0; i < kTriggers; ++i) {
        SceneObject& t = at(s, "zone", {-kLevelWidth / 2 + 2.0f * i + 1.0f, 0.5f});
        auto& box = t.addComponent<BoxCollider>();
        box.setSize({0.5f, 1.0f});
        box.setTrigger(true);
        t.addComponent<Counter>();
        ++objects;
    }
    for (int i = 0; i < kLamps; ++i, ++objects) at(s, "lamp", {along(rng), 4.0f}).addComponent<Lamp>();
    while (objects < kObjects) {
        at(s, "decor", {along(rng), 3.0f}).addComponent<Decor>();
        ++objects;
    }
}

/// An engine with the level open and settled.
std::unique_ptr<Engine> settledLevel(int movingPercent) {
    ComponentRegistry::global().add<Lamp>("Lamp");
    EngineConfig config;
    config.echoLog = false;
    auto engine = std::make_unique<Engine>(config);
    engine->scenes().registerScene("level", [movingPercent](Scene& s, std::string&) {
        buildLevel(s, movingPercent);
        return true;
    });
    engine->scenes().openNow("level");
    for (int i = 0; i < kSettleFrames; ++i) engine->advanceFrame(kFrameSec);
    return engine;
}

void reportScene(benchmark::State& state, Engine& engine) {
    Scene& s = *engine.activeScene();
    PhysicsWorld& w = s.physics();
    state.counters["objects"] = static_cast<double>(s.objectCount());
    state.counters["b2_bodies"] = w.bodyCount();
    state.counters["fixtures"] = w.fixtureCount();
    state.counters["contact_pairs"] = static_cast<double>(w.contactPairCount());
}

int delayedRuns(Scene& s) {
    int n = 0;
    for (const Component* c : s.components()) {
        if (const auto* lamp = dynamic_cast<const Lamp*>(c)) n += lamp->blinks + lamp->pulses;
    }
    return n;
}

/// Counts allocations over many steady frames, outside the timed loop.
void countAllocations(benchmark::State& state, Engine& engine) {
    const int runsBefore = delayedRuns(*engine.activeScene());
    bench::setAllocationTrace(std::getenv("DEEPLIGHT_BENCH_TRACE_ALLOCS") != nullptr);
    const long news = bench::heapAllocations(), b2 = bench::box2dAllocations();
    for (int i = 0; i < kCountedFrames; ++i) engine.advanceFrame(kFrameSec);
    bench::setAllocationTrace(false);
    const long newCalls = bench::heapAllocations() - news, box2dAllocs = bench::box2dAllocations() - b2;  // before the counters allocate
    state.counters["new_per_frame"] = static_cast<double>(newCalls) / kCountedFrames;
    state.counters["box2d_allocs_per_frame"] = static_cast<double>(box2dAllocs) / kCountedFrames;
    state.counters["delayed_runs_per_frame"] =
        static_cast<double>(delayedRuns(*engine.activeScene()) - runsBefore) / kCountedFrames;
}

void BM_EngineFrame(benchmark::State& state) {
    const long newsBefore = bench::heapAllocations();
    std::unique_ptr<Engine> engine = settledLevel(static_cast<int>(state.range(0)));
    // Shows that the counting works: building and settling the level allocates.
    state.counters["new_while_loading"] = static_cast<double>(bench::heapAllocations() - newsBefore);
    PhysicsWorld& world = engine->activeScene()->physics();
    const std::uint64_t stepsBefore = world.stepCount();
    double box2dMs = 0, collideMs = 0, solveMs = 0, toiMs = 0, frameMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine->advanceFrame(kFrameSec);
        frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        const PhysicsWorld::SolverTimes t = world.solverTimes();
        box2dMs += t.stepMs;
        collideMs += t.collideMs;
        solveMs += t.solveMs;
        toiMs += t.toiMs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["box2d_us"] = box2dMs * 1000.0 / n;
    // The engine's own part: everything of the frame but Box2D's step.
    state.counters["engine_us"] = (frameMs - box2dMs) * 1000.0 / n;
    state.counters["collide_us"] = collideMs * 1000.0 / n;
    state.counters["solve_us"] = solveMs * 1000.0 / n;
    state.counters["toi_us"] = toiMs * 1000.0 / n;
    state.counters["awake"] = world.awakeBodyCount();
    state.counters["steps_per_frame"] =
        static_cast<double>(engine->activeScene()->physics().stepCount() - stepsBefore) / state.iterations();
    countAllocations(state, *engine);
    reportScene(state, *engine);
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(20)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

/// One ground check and one wall check, as the heroine makes each step.
void BM_HeroineChecks(benchmark::State& state) {
    std::unique_ptr<Engine> engine = settledLevel(100);
    PhysicsWorld& world = engine->activeScene()->physics();
    std::vector<Vec2> spots;
    for (const Component* c : engine->activeScene()->components()) {
        if (dynamic_cast<const Walker*>(c)) spots.push_back(Vec2(c->transform().position()));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec2 p = spots[i++ % spots.size()];
        benchmark::DoNotOptimize(world.overlapCircle({p.x, p.y - 0.5f}, 0.1f, 1u << kGroundLayer));
        benchmark::DoNotOptimize(world.rayCast(p, {1.0f, 0.0f}, 0.4f, 1u << kWallLayer));
    }
}
BENCHMARK(BM_HeroineChecks)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace deeplight

BENCHMARK_MAIN();
