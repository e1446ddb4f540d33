#pragma once
// The cross-platform input layer: the same named axes and buttons as Input.
// On touch devices the on-screen controls drive virtual axes and buttons of
// those names; while touch controls are active, a name that has a virtual
// control answers from it, and every other name (and everything while touch
// controls are off) answers from Input.
#include <string>
#include <string_view>
#include <vector>

namespace deeplight {

class Input;

class VirtualInput {
public:
    explicit VirtualInput(const Input& input) : input_(input) {}
    VirtualInput(const VirtualInput&) = delete;
    VirtualInput& operator=(const VirtualInput&) = delete;

    /// Touch controls on screen: their virtual controls answer.
    void setTouchControlsActive(bool on) { touchActive_ = on; }
    bool touchControlsActive() const { return touchActive_; }

    // Driven by the on-screen controls; a name gets its virtual control the first time it is set.
    /// A virtual stick or slider, -1..1.
    void setVirtualAxis(std::string_view name, float value);
    /// A virtual button. A press and release between two frames still reads pressed for one frame.
    void setVirtualButton(std::string_view name, bool down);
    /// Removes every virtual control (the touch overlay went away).
    void clearVirtualControls() { controls_.clear(); }

    // The same readings as Input's.
    float axisValue(std::string_view name) const;
    float axisRaw(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

    /// Frame step, after Input's: turns what the controls set into this frame's readings.
    void beginFrame();

private:
    struct Control {
        std::string name;
        float fed = 0.0f;         // what the on-screen control set
        bool tapped = false;      // a button went down since the last frame
        float value = 0.0f;       // this frame's value
        int sign = 0;
        int previousSign = 0;
    };
    const Control* answering(std::string_view name) const;
    Control& control(std::string_view name);

    const Input& input_;
    std::vector<Control> controls_;
    bool touchActive_ = false;
};

}  // namespace deeplight
