#pragma once
// Named axes and buttons, keys, the pointer and connected game controllers.
namespace deeplight {

class Input {
public:
    /// Frame step: turns this frame's device state into pressed/held/released.
    void beginFrame(float realDeltaSec);
};

}  // namespace deeplight
