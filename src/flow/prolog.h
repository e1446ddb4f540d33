#pragma once
// The prologue's opening caption, and its door and quake: the first collider
// into the trigger brings the door down while the camera shakes, then the
// light changes and the rain stops.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class prolog : public Component {
public:
    /// Real-time seconds the opening caption is shown.
    static constexpr double kCaptionSec = 5.0;
    /// Real-time seconds the quake lasts.
    static constexpr double kQuakeSec = 1.5;

    ObjectRef drzwi;                 ///< the door, hidden until the trigger is reached
    ObjectRef swiatlo;               ///< light before the quake
    ObjectRef swiatlo2;              ///< light after the quake
    Ref<Animator> animacjaKamera;    ///< the camera's state machine; bool "shake"
    ObjectRef text;                  ///< opening caption, hidden after 5 s
    ObjectRef text2;                 ///< caption shown during the quake
    ObjectRef deszcz;                ///< rain, stopped after the quake

    void start() override;
    /// Any collider starts the quake, once: later entries find the door shown.
    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<prolog>& t);

private:
    Sequence hideCaption();
    Sequence quake();
};

}  // namespace deeplight
