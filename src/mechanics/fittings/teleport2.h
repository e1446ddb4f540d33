#pragma once
// The teleport pad. Anything entering it, a crate as well as the heroine,
// sends the heroine to the destination marker and holds her there for half a
// second of real time while the effect plays.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;
class AudioSource;

class teleport2 : public Component {
public:
    /// Real-time seconds she is held at the destination.
    static constexpr double kHoldSec = 0.5;
    /// Boolean of the effect's state machine.
    static constexpr const char* kTeleportBool = "teleport";

    ObjectRef to;                ///< the destination marker
    ObjectRef bohaterka;         ///< the heroine
    bool tepnij = false;         ///< teleporting: she is held at the destination
    Ref<Animator> anim2;         ///< the effect; bool "teleport"
    Ref<AudioSource> audioData;  ///< its own sound, taken when it starts

    void start() override;
    void onTriggerEnter(const Contact& contact) override;
    /// Every step while teleporting: places her at the destination's x and y, z 0.
    void physicsStep() override;
    static void describe(TypeBuilder<teleport2>& t);

private:
    Sequence hold();
    void setHeroineColliderEnabled(bool on);
};

}  // namespace deeplight
