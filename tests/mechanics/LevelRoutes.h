#pragma once
// The routes of the recorded runs of the hazard and platform test levels:
// each is a list of steps, keys held until something in the level says the
// step is done (she has reached a spot, the saw has risen, the laser has
// gone dark). Recording plays a route on the headless game and writes the
// keys of every frame as a replay; the replays are what the tests play, so
// a route only has to be right when the replays are recorded again.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"

namespace deeplight::test {

/// What a step's end condition may look at.
struct RouteView {
    Scene& scene;
    PlayerController& her;
    double time;     ///< game time, s
    int stepFrames;  ///< frames since the step began

    float x() const { return her.transform().position().x; }
    float y() const { return her.transform().position().y; }
    SceneObject* at(const std::string& path) const {
        const std::size_t slash = path.find('/');
        SceneObject* root = scene.find(path.substr(0, slash));
        return root && slash != std::string::npos ? root->findPath(path.substr(slash + 1)) : root;
    }
    float yOf(const std::string& path) const { return at(path)->transform().position().y; }
    float xOf(const std::string& path) const { return at(path)->transform().position().x; }
    bool shown(const std::string& path) const { return at(path)->activeInHierarchy(); }
};

enum class Keys { None, Right, Jump, RightJump };

struct RouteStep {
    const char* what;
    Keys keys;
    std::function<bool(const RouteView&)> done;
};

using Route = std::vector<RouteStep>;

inline auto beyond(float x) {
    return [x](const RouteView& v) { return v.x() > x; };
}
/// The walking input eases in and out: let go this far before the spot to
/// stop on it from a run (at the full walking speed).
inline constexpr float kRunOutDistance = 1.7f;
/// Runs until she will come to rest at `x` once the key is let go.
inline auto stopAt(float x) { return beyond(x - kRunOutDistance); }
inline auto frames(int n) {
    return [n](const RouteView& v) { return v.stepFrames >= n; };
}
inline auto dead() {
    return [](const RouteView& v) { return v.her.death; };
}
inline auto alive() {
    return [](const RouteView& v) { return !v.her.death; };
}
/// True on the frame the condition turns true after having been false.
inline auto becomes(std::function<bool(const RouteView&)> condition) {
    return [condition, was = true](const RouteView& v) mutable {
        const bool now = condition(v);
        const bool rose = now && !was;
        was = now;
        return rose;
    };
}
/// The game clock's phase within a cycle lies in [from, to).
inline auto phase(double cycleSec, double from, double to) {
    return [=](const RouteView& v) {
        const double p = std::fmod(v.time, cycleSec);
        return p >= from && p < to;
    };
}

// ---------------------------------------------------------------- hazards_test

inline Route sawRisen() {
    return {{"wait for the saw to rise", Keys::None,
             becomes([](const RouteView& v) { return v.yOf("Saw") > 5.9f; })}};
}
/// The crusher strikes every 3 s; it is well up from 2.62 s to 3.38 s of its cycle.
inline RouteStep crusherRising() { return {"wait for the crusher to rise", Keys::None, phase(3.0, 2.64, 2.7)}; }

inline Route throughTheLasers() {
    return {
        {"wait until the first laser goes dark", Keys::None, becomes([](const RouteView& v) { return !v.shown("LaserA/Beam"); })},
        {"walk between the lasers", Keys::Right, beyond(35.8f)},
        {"wait until the second laser goes dark", Keys::None, becomes([](const RouteView& v) { return !v.shown("LaserB/Beam"); })},
        {"walk past the second laser", Keys::Right, beyond(41.0f)},
    };
}

inline Route append(Route a, const Route& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// Every hazard crossed unhurt, to the end.
inline Route hazardsCleanRoute() {
    Route r = {
        {"walk past the first checkpoint to the spike trap", Keys::Right, beyond(8.5f)},
        {"run under the trap before its spikes fall", Keys::Right, beyond(12.5f)},
    };
    r = append(r, sawRisen());
    r = append(r, {
                      {"run under the saw and the spike row to the second checkpoint", Keys::Right, stopAt(25.6f)},
                      {"wait at the second checkpoint for its light", Keys::None, [](const RouteView& v) { return v.shown("Light2"); }},
                      crusherRising(),
                      {"run under the crusher up to the first laser", Keys::Right, stopAt(34.3f)},
                  });
    r = append(r, throughTheLasers());
    r = append(r, {{"run past the third checkpoint into the end", Keys::Right, stopAt(52.0f)},
                   {"stand in the end zone", Keys::None, frames(60)}});
    return r;
}

/// Dies once on each hazard (both spike traps, the saw, the crusher, a
/// laser), respawns at the checkpoint reached, and reaches the end.
inline Route hazardsDeathsRoute() {
    auto respawned = RouteStep{"respawn", Keys::None, alive()};
    Route r = {
        {"walk under the spike trap and stay", Keys::Right, stopAt(10.0f)},
        {"the spikes fall on her", Keys::None, dead()},
        respawned,
        {"walk up to the saw", Keys::Right, beyond(12.5f)},
        {"wait for the saw to come down", Keys::None, becomes([](const RouteView& v) { return v.yOf("Saw") < 3.2f; })},
        {"walk into the saw", Keys::Right, dead()},
        respawned,
        {"walk up to the saw again", Keys::Right, beyond(12.5f)},
    };
    r = append(r, sawRisen());
    r = append(r, {
                      {"run under the saw to the spike row", Keys::Right, stopAt(21.5f)},
                      {"the row's spikes fall on her", Keys::None, dead()},
                      respawned,
                      {"walk up to the saw a third time", Keys::Right, beyond(12.5f)},
                  });
    r = append(r, sawRisen());
    r = append(r, {
                      {"run under the saw, past the fallen row", Keys::Right, stopAt(25.6f)},
                      {"wait at the second checkpoint for its light", Keys::None, [](const RouteView& v) { return v.shown("Light2"); }},
                      {"wait for the crusher to strike", Keys::None, phase(3.0, 0.0, 0.05)},
                      {"walk under the crusher", Keys::Right, stopAt(29.0f)},
                      {"the crusher comes down on her", Keys::None, dead()},
                      respawned,
                      crusherRising(),
                      {"run under the crusher up to the first laser", Keys::Right, stopAt(34.3f)},
                      {"wait until it fires", Keys::None, becomes([](const RouteView& v) { return v.shown("LaserA/Beam"); })},
                      {"walk into the beam", Keys::Right, dead()},
                      respawned,
                      crusherRising(),
                      {"run under the crusher up to the first laser", Keys::Right, stopAt(34.3f)},
                  });
    r = append(r, throughTheLasers());
    r = append(r, {{"run past the third checkpoint into the end", Keys::Right, stopAt(52.0f)},
                   {"stand in the end zone", Keys::None, frames(60)}});
    return r;
}

// ---------------------------------------------------------------- platforms_test

/// Every platform crossed, to the end.
inline Route platformsRoute() {
    return {
        {"run over the crumbling planks and blocks to the second checkpoint", Keys::Right, stopAt(20.6f)},
        {"wait for its light", Keys::None, [](const RouteView& v) { return v.shown("Light2"); }},
        {"wait for the ferry to come back", Keys::None, becomes([](const RouteView& v) { return v.xOf("Ferry") < 24.2f; })},
        {"step onto the ferry", Keys::Right, beyond(21.8f)},
        {"stand on the ferry", Keys::None, frames(30)},
        {"ride the ferry across", Keys::None, [](const RouteView& v) { return v.xOf("Ferry") > 30.95f; }},
        {"walk onto the springboard", Keys::Right, stopAt(35.0f)},
        {"come to rest on it", Keys::None, frames(20)},
        // Space stays held: letting go of it would cut the bounce's rise.
        {"jump on the springboard", Keys::Jump, [](const RouteView& v) { return v.her.rb->velocity().y < -1.0f; }},
        {"land on it and bounce", Keys::Jump, [](const RouteView& v) { return v.her.rb->velocity().y > 10.0f; }},
        {"bounce over the wall", Keys::RightJump, beyond(41.0f)},
        {"push the crate", Keys::Right, beyond(46.2f)},
        {"jump over it", Keys::RightJump, frames(20)},
        {"walk up to the gate", Keys::Right, stopAt(50.0f)},
        {"wait for the gate to rise", Keys::None, becomes([](const RouteView& v) { return v.yOf("Gate") > 5.0f; })},
        {"run under the gate to the lift", Keys::Right, stopAt(54.5f)},
        {"wait for the lift", Keys::None, [](const RouteView& v) { return v.yOf("Lift") < 1.35f; }},
        {"step onto the lift", Keys::Right, beyond(55.5f)},
        {"ride the lift up", Keys::None, [](const RouteView& v) { return v.yOf("Lift") > 7.2f; }},
        {"walk onto the ledge into the end", Keys::Right, stopAt(62.0f)},
        {"stand in the end zone", Keys::None, frames(60)},
    };
}

}  // namespace deeplight::test
