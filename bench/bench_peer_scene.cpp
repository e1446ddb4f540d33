// Our half of the peer comparison (bench/peer/compare.sh runs it next to
// Godot's). The same scene on both sides, advanced in frames of 1/60 s with
// physics steps of 0.02 s for the simulated seconds given:
//   level    level 2's tile map (its Walls and Ground cells), a runner who
//            goes back and forth over it jumping every 1.2 s and checks the
//            ground under her every step, 8 hazards and 6 platforms moving
//            to and fro, 100 idle objects with a sprite;
//   falling  300 boxes dropped onto a floor: the solver's case.
// Usage: bench_peer_scene level|falling SECONDS
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight {
namespace {

constexpr float kFrameSec = 1.0f / 60.0f;
constexpr int kGroundLayer = 8;

/// The map's solid cells (Walls or Ground not empty), row by row from the top.
std::vector<std::uint8_t> solidCells(int& columns, int& rows) {
    std::ifstream in(DEEPLIGHT_SOURCE_DIR "/content/levels/level2.tmj");
    const nlohmann::json map = nlohmann::json::parse(in);
    columns = map.at("width");
    rows = map.at("height");
    std::vector<std::uint8_t> solid(static_cast<std::size_t>(columns * rows), 0);
    for (const auto& layer : map.at("layers")) {
        if (layer.value("type", "") != "tilelayer") continue;
        const auto& data = layer.at("data");
        for (std::size_t i = 0; i < data.size() && i < solid.size(); ++i) {
            if (data[i].get<long long>() != 0) solid[i] = 1;
        }
    }
    return solid;
}

/// Runs to one end of the map and back, jumping every 1.2 s when on the ground.
struct Runner : Component {
    float left = 1.0f, right = 10.0f, direction = 1.0f, sinceJump = 0.0f;
    PhysicsBody* body = nullptr;
    void start() override { body = object().getComponent<PhysicsBody>(); }
    void physicsStep() override {
        const Vec3 p = transform().position();
        if (p.x > right) direction = -1.0f;
        if (p.x < left) direction = 1.0f;
        // Stopped by a wall: back the other way (the route goes to and fro between walls).
        if (std::fabs(body->velocity().x) < 0.5f && sinceJump > 0.1f) direction = -direction;
        const bool grounded = scene().physics().overlapCircle({p.x, p.y - 0.5f}, 0.2f, 1u << kGroundLayer, false) != nullptr;
        Vec2 v = body->velocity();
        v.x = 6.0f * direction;
        sinceJump += engine().clock().deltaTime();
        if (grounded && sinceJump > 1.2f) {
            v.y = 9.0f;
            sinceJump = 0.0f;
        }
        body->setVelocity(v);
    }
};

/// Moves to and fro along x or y (a hazard or a platform).
struct Mover : Component {
    Vec2 home{0.0f}, reach{2.0f, 0.0f};
    float period = 3.0f;
    void physicsStep() override {
        const float s = std::sin(engine().clock().time() * 6.2831853f / period);
        transform().setPosition({home.x + reach.x * s, home.y + reach.y * s, 0.0f});
    }
};

SceneObject& at(Scene& s, const char* name, Vec2 p) {
    SceneObject& o = s.createObject(name);
    o.transform().setPosition({p.x, p.y, 0.0f});
    return o;
}

void buildLevel(Scene& s) {
    int columns = 0, rows = 0;
    const std::vector<std::uint8_t> solid = solidCells(columns, rows);
    SceneObject& terrain = at(s, "terrain", {0.0f, 0.0f});
    terrain.setLayer(kGroundLayer);
    terrain.addComponent<TerrainCollider>().addTileGrid(solid, columns, {0.0f, float(rows)}, {1.0f, 1.0f});
    SceneObject& her = at(s, "heroine", {6.5f, float(rows) - 10.5f});  // above the floor, left of the first step
    auto& body = her.addComponent<PhysicsBody>();
    body.setBodyType(BodyType::Dynamic);
    body.setFixedRotation(true);
    her.addComponent<BoxCollider>().setSize({0.6f, 1.0f});
    her.addComponent<SpriteRenderer>();
    auto& runner = her.addComponent<Runner>();
    runner.right = float(columns) - 2.0f;
    for (int i = 0; i < 14; ++i) {
        const bool platform = i >= 8;
        SceneObject& m = at(s, platform ? "platform" : "hazard", {5.0f + 4.5f * i, 5.0f});
        m.addComponent<PhysicsBody>().setBodyType(BodyType::Kinematic);
        auto& box = m.addComponent<BoxCollider>();
        box.setSize(platform ? Vec2{2.0f, 0.4f} : Vec2{0.8f, 0.8f});
        box.setTrigger(!platform);
        m.addComponent<SpriteRenderer>();
        auto& mover = m.addComponent<Mover>();
        mover.home = {5.0f + 4.5f * i, 5.0f};
        mover.reach = platform ? Vec2{2.0f, 0.0f} : Vec2{0.0f, 1.5f};
        if (platform) m.setLayer(kGroundLayer);
    }
    for (int i = 0; i < 100; ++i) at(s, "idle", {0.7f * i, 8.0f}).addComponent<SpriteRenderer>();
}

void buildFalling(Scene& s) {
    SceneObject& floor = at(s, "floor", {0.0f, -0.5f});
    floor.addComponent<BoxCollider>().setSize({60.0f, 1.0f});
    for (int i = 0; i < 300; ++i) {
        SceneObject& b = at(s, "box", {-15.0f + float(i % 30), 2.0f + 1.1f * float(i / 30)});
        b.addComponent<PhysicsBody>().setBodyType(BodyType::Dynamic);
        b.addComponent<BoxCollider>().setSize({0.9f, 0.9f});
    }
}

}  // namespace
}  // namespace deeplight

int main(int argc, char** argv) {
    using namespace deeplight;
    if (argc != 3 || (std::string(argv[1]) != "level" && std::string(argv[1]) != "falling")) {
        std::fprintf(stderr, "usage: %s level|falling SECONDS\n", argv[0]);
        return 2;
    }
    const bool level = std::string(argv[1]) == "level";
    const double seconds = std::atof(argv[2]);
    EngineConfig config;
    config.echoLog = false;
    Engine engine(config);
    engine.scenes().registerScene("peer", [level](Scene& s, std::string&) {
        level ? buildLevel(s) : buildFalling(s);
        return true;
    });
    engine.scenes().openNow("peer");
    const long frames = std::lround(seconds / kFrameSec);
    for (long i = 0; i < frames; ++i) engine.advanceFrame(kFrameSec);
    std::printf("frames %ld simulated %.1f s", frames, engine.clock().time());
    if (const SceneObject* her = engine.activeScene()->find("heroine")) {
        std::printf(", the runner at %.1f, %.1f", her->transform().position().x, her->transform().position().y);
    }
    std::printf("\n");
    return 0;
}
