#pragma once
// Game pads through SDL's game-controller layer: the mapping database loaded
// at start (content/gamecontrollerdb.txt, then the player's own file named by
// SDL_GAMECONTROLLERCONFIG_FILE, which wins), pads opened as they are plugged
// in and followed by their instance id (device indices shift when another
// pad goes), each in a slot of the input's connected-controller names. An
// unplugged pad leaves an empty name in its slot and every input it held is
// released.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <functional>
#include <string>

#include "platform/input/Gamepad.h"

namespace deeplight {

class Input;

class GameControllers {
public:
    using LogSink = std::function<void(const std::string&)>;

    GameControllers(Input& input, LogSink log) : input_(input), log_(std::move(log)) {}
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;
    ~GameControllers();

    /// Loads the mappings (SDL's game-controller part must be started) and
    /// opens the pads already plugged in. Returns the number of mappings.
    int start(const std::string& contentDir);
    /// Takes a controller event (added, removed, button, axis) to the input;
    /// false for events of other kinds.
    bool handleEvent(const SDL_Event& event);
    /// The slot of a pad's instance id, or -1.
    int slotOf(SDL_JoystickID instance) const;
    int connectedCount() const;

    /// A pad value as the game reads it: sticks -1..1 with y up, triggers 0..1.
    static float axisValue(SDL_GameControllerAxis axis, Sint16 raw);

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID instance);

    Input& input_;
    LogSink log_;
    std::array<SDL_GameController*, kMaxGamepads> pads_{};
    std::array<SDL_JoystickID, kMaxGamepads> instances_{-1, -1, -1, -1};
};

}  // namespace deeplight
