#pragma once
// The two-spike trap. When the heroine walks under it the camera shakes and
// the trap's sound plays; 1.5 s later the two spikes, held in the air until
// then by a gravity scale of 0, start to fall at different speeds, and 1.5 s
// after that they are gone. The spikes' lethal triggers are scene data.
// Every entry springs it again; nothing resets it but a reload.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;
class AudioSource;
struct Contact;

class kolce_spadajace : public Component {
public:
    /// Seconds from the heroine's entry to the spikes' release.
    static constexpr float kReleaseDelaySec = 1.5f;
    /// Seconds from the release until the spikes are gone.
    static constexpr float kGoneDelaySec = 1.5f;
    /// Gravity scales of the released spikes: the two fall at different speeds.
    static constexpr float kGravityScale1 = 0.3f;
    static constexpr float kGravityScale2 = 0.2f;

    ObjectRef kolce1;            ///< the first spike, with its physics body
    ObjectRef kolce2;            ///< the second spike, with its physics body
    Ref<AudioSource> audioData;  ///< played when the trap is sprung
    Ref<Animator> anim2;         ///< the camera rig: bool "shake"

    void onTriggerEnter(const Contact& contact) override;
    /// Releases the spikes.
    void DoSomething();
    /// Stops the shaking and takes the spikes away.
    void DoSomething2();

    static void describe(TypeBuilder<kolce_spadajace>& t);
};

}  // namespace deeplight
