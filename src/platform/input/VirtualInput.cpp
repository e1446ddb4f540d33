/*
 * Lets on-screen controls stand in for Input's axes and buttons of the same name. The setters only
 * record what was fed; beginFrame turns that into a value and a sign, and the readers use those,
 * so virtual readings hold still between frame steps. When answering finds no active control, the
 * reading comes from Input.
 */
#include "platform/input/VirtualInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace deeplight {

namespace {
int signOf(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }
}  // namespace

// The reference points into controls_, so it is good only until another control is added or the
// list is cleared.
VirtualInput::Control& VirtualInput::control(std::string_view name) {
    for (Control& c : controls_) {
        if (c.name == name) return c;
    }
    controls_.push_back(Control{std::string(name)});
    return controls_.back();
}

const VirtualInput::Control* VirtualInput::answering(std::string_view name) const {
    if (!touchActive_) return nullptr;
    for (const Control& c : controls_) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

void VirtualInput::setVirtualAxis(std::string_view name, float value) {
    // NaN and infinities count as a centred stick.
    control(name).fed = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void VirtualInput::setVirtualButton(std::string_view name, bool down) {
    Control& c = control(name);
    // Only a change from up to down marks a tap. Down then up before the next frame leaves fed at
    // 0 but tapped set, so that frame reads 1 and the following one reports the release.
    if (down && c.fed == 0.0f) c.tapped = true;
    c.fed = down ? 1.0f : 0.0f;
}

void VirtualInput::beginFrame() {
    for (Control& c : controls_) {
        // A tap released before the frame still counts as pressed for this frame.
        c.value = c.tapped ? std::max(c.fed, 1.0f) : c.fed;
        c.tapped = false;
        // The old sign must be saved before it is overwritten, since buttonDown and buttonUp
        // compare the two.
        c.previousSign = c.sign;
        c.sign = signOf(c.value);
    }
}

float VirtualInput::axisValue(std::string_view name) const {
    const Control* c = answering(name);
    return c ? c->value : input_.axisValue(name);
}

float VirtualInput::axisRaw(std::string_view name) const {
    const Control* c = answering(name);
    return c ? c->value : input_.axisRaw(name);
}

bool VirtualInput::button(std::string_view name) const {
    const Control* c = answering(name);
    return c ? c->sign != 0 : input_.button(name);
}

bool VirtualInput::buttonDown(std::string_view name) const {
    const Control* c = answering(name);
    // A swing straight from -1 to 1 counts as a new press, though buttonUp reports no release in
    // between.
    return c ? (c->sign != 0 && c->sign != c->previousSign) : input_.buttonDown(name);
}

bool VirtualInput::buttonUp(std::string_view name) const {
    const Control* c = answering(name);
    return c ? (c->sign == 0 && c->previousSign != 0) : input_.buttonUp(name);
}

}  // namespace deeplight
