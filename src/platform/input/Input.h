#pragma once
// Named axes and buttons, keys, the pointer and connected game controllers.
//
// The back ends feed device changes as they arrive (setKey, setGamepadButton,
// ...); at the start of every frame the engine calls beginFrame(), which turns
// what was fed into this frame's readings: held, pressed (only in the frame it
// went down) and released (only in the frame it went up). A key pressed and
// let go between two frames still reads as pressed and held for one frame and
// released in the next, so no tap is lost.
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputMap.h"
#include "platform/input/PadGlyphs.h"

namespace deeplight {

class Input {
public:
    /// Receives one line per problem worth the log (bad map file, unknown name).
    using MessageSink = std::function<void(const std::string&)>;

    /// Starts with the built-in map.
    explicit Input(MessageSink sink = {});

    // --- The input map -----------------------------------------------------

    /// Reads the map file; on any fault writes one message naming the file and
    /// the entry, keeps the built-in map and returns false.
    bool loadMap(const std::string& path);
    /// Replaces the map; key overrides made with setButtonKeys are dropped.
    void setMap(InputMap map);
    const InputMap& map() const { return map_; }
    /// Replaces the keyboard keys of an action (saved key bindings); its pad
    /// controls stay. False, with a message, when there is no such action.
    bool setButtonKeys(std::string_view action, std::vector<KeyCode> keys);
    /// The keyboard keys of an action (empty for an unknown one).
    std::span<const KeyCode> buttonKeys(std::string_view action) const;
    bool hasAction(std::string_view action) const { return map_.find(action) != nullptr; }

    // --- Named actions (an unknown name reads 0 / false, logged once) -------

    /// Smoothed value from -1 to 1: eases toward the pressed direction at the
    /// action's sensitivity, back to 0 at its gravity, and with snap jumps to 0
    /// on a reversal. A stick answers with its own (dead-zoned) value.
    float axisValue(std::string_view action) const;
    /// This frame's value without smoothing: -1, 0 or 1 from keys and pad
    /// buttons, else the dead-zoned stick value.
    float axisRaw(std::string_view action) const;
    /// Held: the raw value is not 0.
    bool button(std::string_view action) const;
    /// Pressed: the raw value left 0 (or reversed its sign) in this frame, or
    /// one of its controls was let go and pressed again since the last frame.
    bool buttonDown(std::string_view action) const;
    /// Released: the raw value came back to 0 in this frame.
    bool buttonUp(std::string_view action) const;

    // --- Single keys --------------------------------------------------------

    bool getKey(KeyCode key) const { return held_[index(key)]; }
    bool getKeyDown(KeyCode key) const { return down_[index(key)]; }
    bool getKeyUp(KeyCode key) const { return up_[index(key)]; }
    /// By name ("Space", "LeftArrow", "escape"); an unknown name reads false, logged once.
    bool getKey(std::string_view keyName) const;
    bool getKeyDown(std::string_view keyName) const;
    bool getKeyUp(std::string_view keyName) const;
    /// Some key, mouse button or joystick button is held.
    bool anyKey() const { return held_.any(); }
    /// Some key, mouse button or joystick button went down in this frame.
    bool anyKeyDown() const { return down_.any(); }
    /// The newest keyboard press or release of this frame (for rebinding).
    std::optional<KeyEvent> lastKeyEvent() const { return frame_.lastKeyEvent; }

    // --- Pointer (mouse or first touch) -------------------------------------

    /// In screen pixels, origin top left, y down.
    Vec2 pointerPosition() const { return frame_.pointer; }
    /// In the UI's reference space (1920x1080 canvas, origin bottom left, y up).
    Vec2 pointerUiPosition() const;
    bool pointerPressed() const { return getKeyDown(KeyCode::Mouse0); }
    bool pointerHeld() const { return getKey(KeyCode::Mouse0); }
    bool pointerReleased() const { return getKeyUp(KeyCode::Mouse0); }
    /// Drawable size in pixels.
    Vec2 screenSize() const { return frame_.screenSize; }

    // --- Game controllers ---------------------------------------------------

    /// One name per slot that ever held a pad; an unplugged pad leaves "".
    const std::vector<std::string>& controllerNames() const { return controllerNames_; }
    /// This frame's state of a slot (an empty state outside 0..kMaxGamepads-1).
    const GamepadState& gamepad(int slot) const;
    /// The family of the first connected pad (its buttons' marks); Generic with none.
    PadFamily padFamily() const;

    // --- Feeding, for the back ends -------------------------------------------

    /// A keyboard key or mouse button changed. Repeats of a held key are ignored.
    void setKey(KeyCode key, bool down);
    /// Lets go of every key and mouse button (the window lost the focus).
    void releaseAllKeys();
    void setGamepadButton(int slot, GamepadButton button, bool down);
    /// Sticks -1..1 (y up), triggers 0..1; out-of-range values are clamped.
    void setGamepadAxis(int slot, GamepadAxis axis, float value);
    /// A pad came into a slot. An empty name reads "Game controller", so a
    /// connected pad never looks unplugged.
    void controllerConnected(int slot, std::string name);
    /// The pad left its slot: everything it held is released in the next
    /// frame and its name becomes "".
    void controllerDisconnected(int slot);
    /// What kind of pad sits in a slot (the front end asks SDL); kept apart
    /// from the frame, as it changes only how buttons are shown.
    void setControllerFamily(int slot, PadFamily family);
    /// Pointer position in screen pixels.
    void setPointer(Vec2 screenPx);
    /// Pointer position and the primary button (mouse 0 or a touch).
    void setPointer(Vec2 screenPx, bool primaryDown);
    void setScreenSize(Vec2 pixels);

    // --- Replays -------------------------------------------------------------

    /// What was fed since the last frame (record it before advancing the frame).
    const InputFrame& capture() const { return pending_; }
    /// Replaces what was fed since the last frame (play it before advancing).
    void apply(const InputFrame& frame) { pending_ = frame; }

    /// Frame step: turns what was fed into this frame's readings.
    void beginFrame(float realDeltaSec);

private:
    struct ActionState {
        float value = 0.0f;
        float raw = 0.0f;
        int sign = 0;
        int previousSign = 0;
        bool repressed = false;  // a held control was let go and pressed again
    };
    static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
    const ActionState* state(std::string_view action) const;
    void stretchTaps();
    /// Lists the slots a frame has to read: a pad is there, or one just left
    /// and its releases are still to report. The others read as nothing held.
    void findLivePads();
    void deriveKeyView();
    void syncControllerNames();
    void updateAction(const InputAction& action, ActionState& s, float dt) const;
    /// A frame in which nothing held changed: the action only eases towards its value.
    static void easeAction(const InputAction& action, ActionState& s, float dt);
    static void easeValue(const InputAction& action, ActionState& s, float dt);
    float digitalValue(const InputAction& action) const;
    bool anyRepressed(const InputAction& action) const;
    float stickValue(const InputAction& action) const;
    void warnOnce(const std::string& what) const;
    void message(const std::string& line) const;

    MessageSink sink_;
    InputMap map_;
    std::vector<ActionState> states_;  // parallel to map_.actions()
    bool statesCurrent_ = false;       // states_ were read from keys with this map
    int livePadsBefore_ = 0;           // live pads of the last frame
    InputFrame pending_;               // fed since the last frame
    InputFrame frame_;                 // read in this frame
    KeyBits held_, down_, up_;         // frame_ plus the joystick buttons of the pads
    KeyBits keyCarryUp_;               // taps whose release shows in the next frame
    InputFrame previous_;              // read in the last frame
    std::array<std::bitset<kGamepadButtonCount>, kMaxGamepads> padCarryUp_;
    std::array<int, kMaxGamepads> livePads_{};  // slots of frame_ with a pad or a button still to report
    int livePadCount_ = 0;
    std::vector<std::string> controllerNames_;
    std::array<PadFamily, kMaxGamepads> padFamilies_{};
    mutable std::vector<std::string> warned_;
};

}  // namespace deeplight
