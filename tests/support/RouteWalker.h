#pragma once
// Walks a level's route (support/LevelRoute.h) with the keyboard, the way a
// player would: closed-loop, each leg reacts to where she is. The level
// playthrough test and the level solver (tools/levels/solver) both walk with it.
#include <functional>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/input/InputFrame.h"
#include "platform/input/KeyCode.h"
#include "support/LevelRoute.h"

namespace deeplight {
class PlayerController;
}

namespace deeplight::test {

class RouteWalker {
public:
    static constexpr float kFrameSec = 1.0f / 60.0f;
    static constexpr float kArriveSlack = 0.3f;
    static constexpr int kStrikeEveryFrames = 12;  ///< a blow, then the key let go: each press strikes once

    explicit RouteWalker(Engine& engine) : engine_(engine) {}

    /// Walks one leg; false when she has not arrived within the leg's limit.
    bool walk(const RouteLeg& leg);
    void standStill(float seconds);
    /// Lets every key of the walk go, and runs a frame.
    void release();
    void key(KeyCode k, bool down);
    /// Runs one frame (after telling `onFrame` its input).
    void step();

    /// Where she is (where she was last seen, once the level is left).
    Vec2 heroine() const;
    /// The scene has no heroine any more: an exit, or an ending, opened the next one.
    bool leftTheLevel() const;
    const PlayerController& controller() const;

    /// Told each frame's input just before the engine runs it (to record the run).
    std::function<void(const InputFrame&)> onFrame;

private:
    bool climb(const RouteLeg& leg);

    Engine& engine_;
    bool held_[512] = {};
    mutable Vec2 lastSeen_{0.0f, 0.0f};
};

}  // namespace deeplight::test
