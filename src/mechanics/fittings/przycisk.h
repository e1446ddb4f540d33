#pragma once
// The wall switch. The Z key, wherever the heroine stands, flips it between
// its two pictures. Switched on, it raises its door at 2 units a second with
// the door's sound; 2 s of real time after the first switch-on the door is
// gone for good. Switching off stops the rise; the countdown to the door's
// end, once started, runs out all the same.
#include "platform/Assets.h"
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class przycisk : public Component {
public:
    /// The key that flips the switch.
    static constexpr KeyCode kSwitchKey = KeyCode::Z;
    /// Speed of the rising door, units a second along its own up axis.
    static constexpr float kRiseSpeed = 2.0f;
    /// Real-time seconds from a rising frame to the door being hidden.
    static constexpr double kDoorGoneSec = 2.0;

    SpriteId switchOn;     ///< the switch's picture when on
    SpriteId switchOff;    ///< the switch's picture when off
    bool otworz = false;   ///< the door is being raised
    ObjectRef drzwi;       ///< the door the switch raises
    ObjectRef przyciskSFX; ///< click sound (plays when shown)
    ObjectRef drzwiSFX;    ///< door sound (plays when shown)

    /// The switch shows its switched-on picture.
    bool isOn() const;

    void frame() override;
    void onDisable() override;
    static void describe(TypeBuilder<przycisk>& t);

private:
    /// Flips the switch; true when it was turned on.
    bool flip();
    void raiseDoor();
    Sequence hideDoorLater();

    bool countdownStarted_ = false;  // this switch-on's countdown to the door's end is running
};

}  // namespace deeplight
