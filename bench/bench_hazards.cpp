// Cost of a level full of hazards and platforms: 50 saws, 50 crushers and 50
// moving platforms moving, and 20 crumbling platforms waiting. Their own
// work per frame (the saws' frames and the crushers' and platforms' physics
// steps, called directly), a whole engine frame of the level with physics,
// and the heap allocations of a steady frame (which must be none).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mechanics/MechanicsTypes.h"
#include "mechanics/hazards/saw.h"
#include "mechanics/hazards/zgniatacz.h"
#include "mechanics/platforms/destrukcyjnaPlatforma.h"
#include "mechanics/platforms/platforma_ruchoma.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "support/AllocationCounter.h"

namespace deeplight {
namespace {

constexpr float kFrameSec = 1.0f / 60.0f;
constexpr int kEach = 50;          ///< saws, crushers and moving platforms
constexpr int kCrumbling = 20;     ///< crumbling platforms
constexpr float kSpacing = 6.0f;   ///< between neighbours along x, units

SceneObject& at(Scene& s, const char* name, Vec2 p, SceneObject* parent = nullptr) {
    SceneObject& o = s.createObject(name, parent);
    o.transform().setPosition({p.x, p.y, 0.0f});
    return o;
}

/// The far end `offset` from `o`.
SceneObject& farEnd(Scene& s, SceneObject& o, Vec2 offset) {
    const Vec3 p = o.transform().position();
    return at(s, "FarEnd", {p.x + offset.x, p.y + offset.y});
}

struct HazardLevel {
    Engine engine;
    std::vector<saw*> saws;
    std::vector<zgniatacz*> crushers;
    std::vector<platforma_ruchoma*> platforms;

    HazardLevel() : engine(EngineConfig{"", "", false}) {
        registerMechanicsTypes(ComponentRegistry::global());
        engine.scenes().registerScene("hazards", [this](Scene& s, std::string&) {
            build(s);
            return true;
        });
        engine.scenes().openNow("hazards");
        frames(120);  // every buffer at its size
    }

    void build(Scene& s) {
        s.beginBatch();
        at(s, "Floor", {kEach * kSpacing / 2, -0.5f}).addComponent<BoxCollider>().setSize({kEach * kSpacing + 20, 1});
        SceneObject& heroine = at(s, "Player", {-50, 0});  // far from every halt zone
        for (int i = 0; i < kEach; ++i) {
            const float x = i * kSpacing;
            SceneObject& blade = at(s, "Saw", {x, 1});
            blade.setTag("przeszkoda");
            auto& circle = blade.addComponent<CircleCollider>();
            circle.setRadius(0.65f);
            circle.setTrigger(true);
            saw& sw = blade.addComponent<saw>();
            sw.farEnd = &farEnd(s, blade, {3, 0});
            saws.push_back(&sw);

            SceneObject& block = at(s, "Crusher", {x, 8});
            block.addComponent<PhysicsBody>().setBodyType(BodyType::Kinematic);
            block.addComponent<BoxCollider>().setSize({2, 1.2f});
            SceneObject& edge = at(s, "Edge", {x, 7.4f}, &block);
            edge.setTag("przeszkoda");
            edge.addComponent<BoxCollider>().setTrigger(true);
            zgniatacz& c = block.addComponent<zgniatacz>();
            c.farEnd = &farEnd(s, block, {0, -3});
            crushers.push_back(&c);

            SceneObject& ride = at(s, "Platform", {x, 12});
            ride.addComponent<PhysicsBody>().setBodyType(BodyType::Kinematic);
            ride.addComponent<BoxCollider>().setSize({2, 0.5f});
            platforma_ruchoma& p = ride.addComponent<platforma_ruchoma>();
            p.farEnd = &farEnd(s, ride, {4, 0});
            p.platforma = &ride;
            p.bohaterka = &heroine;
            platforms.push_back(&p);
        }
        for (int i = 0; i < kCrumbling; ++i) {
            SceneObject& root = at(s, "Crumbling", {i * kSpacing, 16});
            root.addComponent<PhysicsBody>().setBodyType(BodyType::Static);
            SceneObject& surface = at(s, "Surface", {i * kSpacing, 16}, &root);
            surface.addComponent<BoxCollider>().setSize({2, 0.5f});
            root.addComponent<destrukcyjnaPlatforma>().platforma = &surface;
        }
        s.endBatch();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.advanceFrame(kFrameSec);
    }
};

/// The hazards' and platforms' own work of one frame: every saw's frame and
/// one physics step of every crusher and moving platform, nothing of the
/// engine around them.
void BM_HazardsOwnWorkPerFrame(benchmark::State& state) {
    HazardLevel level;
    for (auto _ : state) {
        for (saw* s : level.saws) s->frame();
        for (zgniatacz* c : level.crushers) c->physicsStep();
        for (platforma_ruchoma* p : level.platforms) p->physicsStep();
    }
    state.counters["objects"] = double(level.saws.size() + level.crushers.size() + level.platforms.size());
}
BENCHMARK(BM_HazardsOwnWorkPerFrame);

/// A whole engine frame of the level: the hazards, their bodies' physics and
/// contacts, with the allocations per steady frame counted.
void BM_HazardLevelFrame(benchmark::State& state) {
    HazardLevel level;
    const long before = bench::allAllocations();
    for (auto _ : state) level.frames(1);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::allAllocations() - before) / double(state.iterations()));
}
BENCHMARK(BM_HazardLevelFrame);

}  // namespace
}  // namespace deeplight

BENCHMARK_MAIN();
