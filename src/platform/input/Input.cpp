/*
 * Collects key, pad and pointer events between frames and turns them into the state the game reads
 * during a frame. The event setters write to pending_; beginFrame moves frame_ to previous_,
 * copies pending_ into frame_ and clears the one-frame changes. It then stretches short taps,
 * lists the live pads, builds the combined key view and updates one ActionState per map action, in
 * an order where later steps use the results of earlier ones. Queries by action name read those
 * states, so new events show after the next beginFrame. Replacing the map restarts the states.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasScaling.h"

namespace deeplight {

namespace {

constexpr const char* kUnnamedController = "Game controller";

// Relies on the order of KeyCode: the mouse buttons lie together, and the joystick buttons come
// after the keyboard keys.
bool isKeyboardKey(KeyCode key) {
    return key != KeyCode::None && (key < KeyCode::Mouse0 || key > KeyCode::Mouse4) && key < KeyCode::JoystickButton0;
}

bool validSlot(int slot) { return slot >= 0 && slot < kMaxGamepads; }

float moveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

int signOf(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

// A key pressed and let go between two frames reads as held for this frame;
// its release shows in the next one.
template <std::size_t N>
void stretch(std::bitset<N>& held, std::bitset<N>& down, std::bitset<N>& up, std::bitset<N>& carry) {
    // A tap has both edges but is no longer held. Traced: held 0, down 1, up 1 gives held 1, up 0,
    // carry 1; the next frame, with no new events, gives held 0, up 1, carry 0.
    const std::bitset<N> tapped = down & up & ~held;
    held |= tapped;
    up &= ~held;  // a release followed by a new press reads as the press
    up |= carry & ~held;
    carry = tapped;
}

}  // namespace

Input::Input(MessageSink sink) : sink_(std::move(sink)) { setMap(InputMap::builtIn()); }

bool Input::loadMap(const std::string& path) {
    InputMap loaded;
    std::string error;
    if (!InputMap::load(path, loaded, error)) {
        message(error + "; the built-in input map is used");
        setMap(InputMap::builtIn());
        return false;
    }
    setMap(std::move(loaded));
    return true;
}

void Input::setMap(InputMap map) {
    map_ = std::move(map);
    // states_ runs parallel to the map's actions, so both must change together.
    states_.assign(map_.actions().size(), ActionState{});
    statesCurrent_ = false;
}

bool Input::setButtonKeys(std::string_view action, std::vector<KeyCode> keys) {
    InputAction* a = map_.find(action);
    if (!a) {
        message("input: no action named \"" + std::string(action) + "\" to rebind");
        return false;
    }
    std::erase(keys, KeyCode::None);
    a->keys = std::move(keys);
    statesCurrent_ = false;  // the same keys may now mean another value
    return true;
}

// The span points into the map's own list, so it is valid until the map is replaced or the action
// is rebound.
std::span<const KeyCode> Input::buttonKeys(std::string_view action) const {
    const InputAction* a = map_.find(action);
    return a ? std::span<const KeyCode>(a->keys) : std::span<const KeyCode>();
}

// The pointer is good until setMap rebuilds the states. A null result makes the queries below read
// 0 or false.
const Input::ActionState* Input::state(std::string_view action) const {
    const auto& actions = map_.actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].name == action) return &states_[i];
    }
    warnOnce("input: no action named \"" + std::string(action) + "\"");
    return nullptr;
}

float Input::axisValue(std::string_view action) const {
    const ActionState* s = state(action);
    return s ? s->value : 0.0f;
}

float Input::axisRaw(std::string_view action) const {
    const ActionState* s = state(action);
    return s ? s->raw : 0.0f;
}

bool Input::button(std::string_view action) const {
    const ActionState* s = state(action);
    return s && s->sign != 0;
}

bool Input::buttonDown(std::string_view action) const {
    const ActionState* s = state(action);
    // The sign test covers a first press and a jump from one side to the other: -1 to 1 counts as
    // down without an up between. repressed covers a quick release and press, which leave the sign
    // unchanged.
    return s && s->sign != 0 && (s->sign != s->previousSign || s->repressed);
}

bool Input::buttonUp(std::string_view action) const {
    const ActionState* s = state(action);
    // Read from the raw sign, not the eased value, so the release shows at once while axisValue
    // may still be falling to 0.
    return s && s->sign == 0 && s->previousSign != 0;
}

bool Input::getKey(std::string_view keyName) const {
    if (const auto key = parseKeyName(keyName)) return getKey(*key);
    warnOnce("input: \"" + std::string(keyName) + "\" is not a key name");
    return false;
}

bool Input::getKeyDown(std::string_view keyName) const {
    if (const auto key = parseKeyName(keyName)) return getKeyDown(*key);
    warnOnce("input: \"" + std::string(keyName) + "\" is not a key name");
    return false;
}

bool Input::getKeyUp(std::string_view keyName) const {
    if (const auto key = parseKeyName(keyName)) return getKeyUp(*key);
    warnOnce("input: \"" + std::string(keyName) + "\" is not a key name");
    return false;
}

Vec2 Input::pointerUiPosition() const { return screenToCanvas(frame_.pointer, frame_.screenSize); }

const GamepadState& Input::gamepad(int slot) const {
    static const GamepadState kEmpty;
    return validSlot(slot) ? frame_.pads[slot] : kEmpty;
}

void Input::setKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const std::size_t i = index(key);
    if (pending_.keysHeld[i] == down) return;  // key repeat, or a release never pressed
    pending_.keysHeld[i] = down;
    (down ? pending_.keysDown : pending_.keysUp).set(i);
    if (isKeyboardKey(key)) pending_.lastKeyEvent = KeyEvent{key, down};
}

void Input::releaseAllKeys() {
    for (KeyCode key : allKeyCodes()) {
        // Goes through setKey so that a held key also leaves its up change; clearing the bits
        // directly would lose the release.
        if (pending_.keysHeld[index(key)]) setKey(key, false);
    }
}

void Input::setGamepadButton(int slot, GamepadButton button, bool down) {
    // A slot takes input after controllerConnected; events that come before it are dropped.
    if (!validSlot(slot) || !pending_.pads[slot].connected) return;
    GamepadState& pad = pending_.pads[slot];
    const auto b = static_cast<std::size_t>(button);
    if (pad.held[b] == down) return;
    pad.held[b] = down;
    (down ? pad.down : pad.up).set(b);
}

void Input::setGamepadAxis(int slot, GamepadAxis axis, float value) {
    if (!validSlot(slot) || !pending_.pads[slot].connected) return;
    // Non-finite readings become 0, since a NaN would spread into the action values. The limit of
    // 1 also keeps stickValue's result within -1..1.
    pending_.pads[slot].axes[static_cast<std::size_t>(axis)] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void Input::controllerConnected(int slot, std::string name) {
    if (!validSlot(slot)) {
        message("input: controller slot " + std::to_string(slot) + " is outside 0.." + std::to_string(kMaxGamepads - 1));
        return;
    }
    GamepadState& pad = pending_.pads[slot];
    pad.connected = true;
    pad.name = name.empty() ? kUnnamedController : std::move(name);
    // Grows but does not shrink, so a slot keeps its place in controllerNames_ after its pad is
    // gone.
    pending_.padSlotsSeen = std::max(pending_.padSlotsSeen, slot + 1);
}

void Input::setControllerFamily(int slot, PadFamily family) {
    if (validSlot(slot)) padFamilies_[static_cast<std::size_t>(slot)] = family;
}

PadFamily Input::padFamily() const {
    for (int slot = 0; slot < kMaxGamepads; ++slot) {
        if (gamepad(slot).connected) return padFamilies_[static_cast<std::size_t>(slot)];
    }
    return PadFamily::Generic;
}

void Input::controllerDisconnected(int slot) {
    if (!validSlot(slot)) return;
    GamepadState& pad = pending_.pads[slot];
    // Must come before held is cleared, or the buttons held at this moment would show no release.
    pad.up |= pad.held;  // everything it held is let go
    pad.held.reset();
    pad.down.reset();
    pad.axes.fill(0.0f);
    pad.connected = false;
    pad.name.clear();
}

void Input::setPointer(Vec2 screenPx) { pending_.pointer = screenPx; }

void Input::setPointer(Vec2 screenPx, bool primaryDown) {
    setPointer(screenPx);
    setKey(KeyCode::Mouse0, primaryDown);
}

void Input::setScreenSize(Vec2 pixels) {
    if (pixels.x > 0.0f && pixels.y > 0.0f) pending_.screenSize = pixels;
}

void Input::beginFrame(float realDeltaSec) {
    previous_ = frame_;
    // A copy, not a move: held bits and axis values carry on until an event changes them, while
    // the changes below are cleared.
    frame_ = pending_;
    // What went down or up is news for one frame only.
    pending_.keysDown.reset();
    pending_.keysUp.reset();
    pending_.lastKeyEvent.reset();
    for (GamepadState& pad : pending_.pads) {
        pad.down.reset();
        pad.up.reset();
    }
    // Runs first because it can move a release into this frame, and findLivePads must see that
    // release on a pad just unplugged.
    stretchTaps();
    findLivePads();
    deriveKeyView();
    syncControllerNames();
    const float dt = std::max(realDeltaSec, 0.0f);
    const auto& actions = map_.actions();
    // Nothing held changed and no pad is there (nor was): every action reads
    // what it read last frame, and only eases towards it.
    const bool quiet = statesCurrent_ && livePadCount_ == 0 && livePadsBefore_ == 0 &&
                       frame_.keysHeld == previous_.keysHeld && frame_.keysDown.none() && frame_.keysUp.none();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // A key released and pressed between frames leaves keysHeld equal but sets keysDown, so
        // that frame is not quiet and anyRepressed still runs.
        if (quiet) {
            easeAction(actions[i], states_[i], dt);
        } else {
            updateAction(actions[i], states_[i], dt);
        }
    }
    statesCurrent_ = true;
    // Forces one more full update after the last pad goes. A pad unplugged with its stick pushed
    // and no button held is not live any more, yet the raw value it left must be cleared.
    livePadsBefore_ = livePadCount_;
}

void Input::stretchTaps() {
    stretch(frame_.keysHeld, frame_.keysDown, frame_.keysUp, keyCarryUp_);
    for (int s = 0; s < kMaxGamepads; ++s) {
        GamepadState& pad = frame_.pads[s];
        stretch(pad.held, pad.down, pad.up, padCarryUp_[s]);
    }
}

void Input::findLivePads() {
    livePadCount_ = 0;
    for (int s = 0; s < kMaxGamepads; ++s) {
        const GamepadState& pad = frame_.pads[s];
        const bool stickMoved = std::any_of(pad.axes.begin(), pad.axes.end(), [](float v) { return v != 0.0f; });
        if (pad.connected || pad.held.any() || pad.down.any() || pad.up.any() || stickMoved) {
            livePads_[livePadCount_++] = s;
        }
    }
}

void Input::deriveKeyView() {
    // Built beside frame_, not into it: digitalValue reads frame_ and so sees a pad's buttons
    // through the action's pad lists, not through these joystick keys.
    held_ = frame_.keysHeld;
    down_ = frame_.keysDown;
    up_ = frame_.keysUp;
    // Pad buttons also press their joystick-button keys.
    for (int i = 0; i < livePadCount_; ++i) {
        const GamepadState& pad = frame_.pads[livePads_[i]];
        for (int b = 0; b < kGamepadButtonCount; ++b) {
            const KeyCode key = joystickKeyOf(static_cast<GamepadButton>(b));
            if (key == KeyCode::None) continue;
            if (pad.held[b]) held_.set(index(key));
            if (pad.down[b]) down_.set(index(key));
            if (pad.up[b]) up_.set(index(key));
        }
    }
    up_ &= ~held_;  // another pad still holds it
}

void Input::syncControllerNames() {
    const auto slots = static_cast<std::size_t>(frame_.padSlotsSeen);
    if (controllerNames_.size() != slots) controllerNames_.resize(slots);
    for (std::size_t s = 0; s < slots; ++s) {
        if (controllerNames_[s] != frame_.pads[s].name) controllerNames_[s] = frame_.pads[s].name;
    }
}

float Input::digitalValue(const InputAction& action) const {
    auto anyHeld = [this](const std::vector<KeyCode>& keys, const std::vector<GamepadButton>& buttons) {
        for (KeyCode k : keys) {
            if (frame_.keysHeld[index(k)]) return true;
        }
        for (int i = 0; i < livePadCount_; ++i) {
            for (GamepadButton b : buttons) {
                if (frame_.pads[livePads_[i]].held[static_cast<std::size_t>(b)]) return true;
            }
        }
        return false;
    };
    const float positive = anyHeld(action.keys, action.padButtons) ? 1.0f : 0.0f;
    const float negative = anyHeld(action.negativeKeys, action.negativePadButtons) ? 1.0f : 0.0f;
    // Several keys on one side still give 1. Both sides held cancel to 0, which lets updateAction
    // fall back to the stick.
    return positive - negative;
}

// Pressing a second bound key while the first stays held does not count, since the second was not
// held in the last frame.
bool Input::anyRepressed(const InputAction& action) const {
    // Nothing went down this frame: nothing can have been pressed again.
    bool anyDown = frame_.keysDown.any();
    for (int i = 0; i < livePadCount_ && !anyDown; ++i) anyDown = frame_.pads[livePads_[i]].down.any();
    if (!anyDown) return false;
    // Went down again although it was held in the last frame: let go and pressed between two frames.
    auto repressed = [this](KeyCode k) { return frame_.keysDown[index(k)] && previous_.keysHeld[index(k)]; };
    auto padRepressed = [this](GamepadButton b) {
        for (int p = 0; p < livePadCount_; ++p) {
            const int s = livePads_[p];
            const auto i = static_cast<std::size_t>(b);
            if (frame_.pads[s].down[i] && previous_.pads[s].held[i]) return true;
        }
        return false;
    };
    return std::any_of(action.keys.begin(), action.keys.end(), repressed) ||
           std::any_of(action.negativeKeys.begin(), action.negativeKeys.end(), repressed) ||
           std::any_of(action.padButtons.begin(), action.padButtons.end(), padRepressed) ||
           std::any_of(action.negativePadButtons.begin(), action.negativePadButtons.end(), padRepressed);
}

float Input::stickValue(const InputAction& action) const {
    if (!action.stick) return 0.0f;
    // The pad pushed furthest wins; the dead zone is cut off and the rest rescaled to reach 1.
    float best = 0.0f;
    for (int i = 0; i < livePadCount_; ++i) {
        const float v = frame_.pads[livePads_[i]].axes[static_cast<std::size_t>(*action.stick)];
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    if (action.invertStick) best = -best;
    const float magnitude = std::fabs(best);
    if (magnitude <= action.deadZone) return 0.0f;
    // With a dead zone of 0.2, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 and 1 stays 1. The check above
    // keeps the divisor positive: the magnitude is at most 1 and here greater than the dead zone.
    return std::copysign((magnitude - action.deadZone) / (1.0f - action.deadZone), best);
}

void Input::updateAction(const InputAction& action, ActionState& s, float dt) const {
    const float digital = digitalValue(action);
    const float stick = digital == 0.0f ? stickValue(action) : 0.0f;
    s.raw = digital != 0.0f ? digital : stick;
    // Saved before sign is overwritten; buttonDown and buttonUp compare the two.
    s.previousSign = s.sign;
    s.sign = signOf(s.raw);
    s.repressed = anyRepressed(action);
    if (stick != 0.0f) {
        s.value = stick;  // the thumb already eases a stick
    } else {
        easeValue(action, s, dt);
    }
}

// With sign unchanged, copying it to previousSign makes buttonDown and buttonUp false, so a press
// is not reported twice.
void Input::easeAction(const InputAction& action, ActionState& s, float dt) {
    // Keys only (no pad now or last frame): the raw value is last frame's.
    s.previousSign = s.sign;
    s.repressed = false;
    easeValue(action, s, dt);
}

void Input::easeValue(const InputAction& action, ActionState& s, float dt) {
    if (s.raw == 0.0f) {
        s.value = moveTowards(s.value, 0.0f, action.gravity * dt);
    } else {
        // Snap drops the old direction first. From -0.6 towards 1 with sensitivity 3 and dt 0.1,
        // the value becomes 0.3; without snap it becomes -0.3.
        if (action.snap && s.value * s.raw < 0.0f) s.value = 0.0f;
        s.value = moveTowards(s.value, s.raw, action.sensitivity * dt);
    }
}

void Input::warnOnce(const std::string& what) const {
    // The whole text is the key, so a query repeated every frame reports an unknown name once.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    message(what);
}

void Input::message(const std::string& line) const {
    if (sink_) sink_(line);
}

}  // namespace deeplight
