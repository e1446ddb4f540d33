#pragma once
// A small room for the heroine's tests, built in code: a floor, a wall on
// the right, the heroine with her body, collider, checks and animator, a
// camera rig, a death overlay and an after-image pool. Input goes through
// the virtual controls, so every value is exact.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "support/SceneFixture.h"

namespace deeplight {
class PlayerController;
class PhysicsBody;
class Animator;
class PlayerAfterImagePool;
}  // namespace deeplight

namespace deeplight::test {

/// Where things stand in the room (world units).
struct RoomLayout {
    static constexpr int kGroundLayer = 8;
    static constexpr int kWallLayer = 9;
    static constexpr int kPlayerLayer = 10;
    static constexpr float kFloorTop = 0.0f;
    static constexpr float kWallFace = 5.0f;        ///< the wall's left face
    static constexpr float kHalfWidth = 0.4f;       ///< her collider's half width
    static constexpr float kHalfHeight = 0.8f;      ///< her collider's half height
    static constexpr float kGravityScale = 4.0f;
    /// Standing on the floor, well away from the wall.
    static Vec2 standing() { return {0.0f, kFloorTop + kHalfHeight + 0.01f}; }
    /// High up, pressed against the wall.
    static Vec2 atWallHigh() { return {kWallFace - kHalfWidth - 0.02f, 8.0f}; }
};

/// Handles to the pieces of a built room.
struct Room {
    SceneObject* heroine = nullptr;
    PlayerController* controller = nullptr;
    PhysicsBody* body = nullptr;
    Animator* anim = nullptr;
    Animator* cameraRig = nullptr;
    SceneObject* overlay = nullptr;
    SceneObject* groundBada = nullptr;
    SceneObject* dashEffect = nullptr;
    PlayerAfterImagePool* pool = nullptr;
};

/// Registers the controllers and template the room uses with this engine.
void prepareEngine(Engine& engine);
/// Builds the room in `scene` with the heroine at `start`.
Room buildRoom(Scene& scene, Vec2 start = RoomLayout::standing());

/// A static box on a layer, for floors, walls and ledges.
SceneObject& addBlock(Scene& scene, std::string name, Vec2 center, Vec2 size, int layer);
/// A trigger box with a tag (spikes are "przeszkoda").
SceneObject& addTrigger(Scene& scene, std::string name, Vec2 center, Vec2 size, std::string tag);

/// Drives the heroine's virtual actions.
class Pad {
public:
    explicit Pad(Engine& engine);
    void horizontal(float value);
    void jump(bool down);
    void dash(bool down);
    /// Centres the stick and lets go of the buttons; done first, so that every
    /// named control exists and none falls back to the keyboard.
    void releaseAll();

private:
    Engine& engine_;
};

/// The fixture: one room in the fixture's scene, and a pad.
class HeroineTest : public SceneFixture {
protected:
    HeroineTest();
    /// Builds the room with the heroine at `start`, lets `configure` change her
    /// settings, and runs one frame, so her start has run.
    Room& build(Vec2 start = RoomLayout::standing(), const std::function<void(PlayerController&)>& configure = {});
    /// Runs frames until `done` holds or `maxFrames` have run; false when it never held.
    template <class Done>
    bool stepUntil(Done done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            step();
            if (done()) return true;
        }
        return false;
    }
    Vec2 velocity() const;
    Vec2 position() const;

    Room room;
    Pad pad{engine()};
};

/// A second engine with the same room, for runs that compare against one
/// without a given input (the probe sees what the test's scene would have done).
/// Build it before the test's room when the test uses the class-wide
/// instances: the room built last owns them.
class ProbeWorld {
public:
    explicit ProbeWorld(Vec2 start = RoomLayout::standing(),
                        const std::function<void(PlayerController&)>& configure = {});
    ~ProbeWorld();
    Engine& engine() { return *engine_; }
    void step(int frames = 1);
    Room room;
    Pad& pad() { return *pad_; }

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Pad> pad_;
};

}  // namespace deeplight::test
