/*
 * Connects SDL game controllers to the game's numbered gamepad slots. start() loads the button
 * mappings and opens the pads already present; after that handleEvent() opens, closes and feeds
 * them. A pad sits in the same slot of pads_ and instances_ from open() to close(), and slotOf()
 * translates the instance id in an SDL event to that slot. Device indices are used just for
 * opening, because they shift as devices come and go.
 */
#include "app/sdl/GameControllers.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/input/Input.h"

namespace deeplight {
namespace {

constexpr float kStickRange = 32767.0f;

PadFamily familyOf(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return PadFamily::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return PadFamily::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadFamily::Nintendo;
        default: return PadFamily::Generic;
    }
}
constexpr const char* kDatabaseFile = "gamecontrollerdb.txt";

// SDL's button and axis enumerations run in the same order as the game's.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(GamepadButton::DPadRight));
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::RightTrigger));

}  // namespace

GameControllers::~GameControllers() {
    for (SDL_GameController* pad : pads_)
        if (pad) SDL_GameControllerClose(pad);
}

// Returns the number of mappings added from both files. A file that cannot be read is logged and
// does not stop the start.
int GameControllers::start(const std::string& contentDir) {
    int loaded = 0;
    const std::string db = (std::filesystem::path(contentDir) / kDatabaseFile).string();
    if (const int n = SDL_GameControllerAddMappingsFromFile(db.c_str()); n >= 0) loaded += n;
    else log_("no game controller mappings from " + db + ": " + SDL_GetError());
    // SDL read the player's file when it started, before ours: read it again so it wins.
    if (const char* own = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); own && *own) {
        if (const int n = SDL_GameControllerAddMappingsFromFile(own); n >= 0) loaded += n;
        else log_(std::string("cannot read SDL_GAMECONTROLLERCONFIG_FILE ") + own + ": " + SDL_GetError());
    }
    // Pads plugged in before the start come as "added" events too; the
    // instance id keeps them from being opened twice.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
    return loaded;
}

// Returns true for controller events even when they are dropped, such as input from a pad that has
// no slot, so the caller can treat them as dealt with.
bool GameControllers::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;      // a device index
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return true;   // an instance id
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The count check drops buttons that SDL knows and the game does not, instead of
            // casting them to a value outside the enum.
            if (const int s = slotOf(e.cbutton.which); s >= 0 && e.cbutton.button < kGamepadButtonCount)
                input_.setGamepadButton(s, static_cast<GamepadButton>(e.cbutton.button),
                                        e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (const int s = slotOf(e.caxis.which); s >= 0 && e.caxis.axis < kGamepadAxisCount)
                input_.setGamepadAxis(s, static_cast<GamepadAxis>(e.caxis.axis),
                                      axisValue(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value));
            return true;
        default: return false;
    }
}

void GameControllers::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        char guid[64];
        // The GUID goes into the log because a mapping line is keyed by it, so a player can add
        // one for this device.
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
        const char* name = SDL_JoystickNameForIndex(deviceIndex);
        log_(std::string("joystick without a controller mapping ignored: ") + (name ? name : "?") + " (" + guid + ")");
        return;
    }
    // Already open: the same pad can arrive from start() and again as an added event.
    if (slotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;
    // Takes the lowest free slot. If the pads in slots 0 and 1 are connected and the first is
    // unplugged, the next pad gets slot 0 while the other stays in 1.
    int slot = 0;
    while (slot < kMaxGamepads && pads_[slot]) ++slot;
    if (slot == kMaxGamepads) {
        log_("a game controller beyond the fourth is ignored");
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        log_(std::string("cannot open a game controller: ") + SDL_GetError());
        return;
    }
    pads_[slot] = pad;
    // Stored because later button, axis and removal events name the pad by this id, not by its
    // device index.
    instances_[slot] = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    const char* name = SDL_GameControllerName(pad);
    input_.controllerConnected(slot, name ? name : "");
    input_.setControllerFamily(slot, familyOf(SDL_GameControllerGetType(pad)));
    log_("game controller " + std::to_string(slot + 1) + " connected: " + (name ? name : "(no name)"));
}

void GameControllers::close(SDL_JoystickID instance) {
    const int slot = slotOf(instance);
    // A pad that open() turned away has no slot, so its removal needs no work.
    if (slot < 0) return;
    SDL_GameControllerClose(pads_[slot]);
    // Frees the slot for the next pad; slotOf() skips empty slots, so late events with the old id
    // find nothing.
    pads_[slot] = nullptr;
    instances_[slot] = -1;
    input_.controllerDisconnected(slot);  // releases all it held, leaves "" in the slot
    log_("game controller " + std::to_string(slot + 1) + " disconnected");
}

int GameControllers::slotOf(SDL_JoystickID instance) const {
    for (int i = 0; i < kMaxGamepads; ++i)
        if (pads_[i] && instances_[i] == instance) return i;
    return -1;
}

int GameControllers::connectedCount() const {
    int n = 0;
    for (SDL_GameController* pad : pads_) n += pad != nullptr;
    return n;
}

// Maps a raw 16-bit reading to -1..1; a trigger, which SDL reports from 0 to 32767, gives 0..1.
// For example 16384 on a stick's x axis becomes about 0.5.
float GameControllers::axisValue(SDL_GameControllerAxis axis, Sint16 raw) {
    float v = static_cast<float>(raw) / kStickRange;
    // The negative side reaches one step further: -32768 / 32767 is about -1.00003. Clamping
    // before the sign flip also keeps a stick pushed fully up at exactly 1, since SDL reports up
    // as negative.
    if (v < -1.0f) v = -1.0f;
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;  // the game's y is up
    return v;
}

}  // namespace deeplight
