#pragma once
// The seven-spike trap: like the two-spike one, but its seven spikes fall
// at alternating speeds, and 2.1 s after the release the whole trap (the
// object and everything under it) is switched off.
#include <array>

#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;
class AudioSource;
struct Contact;

class kolce_spadajace_7 : public Component {
public:
    /// Seconds from the heroine's entry to the spikes' release.
    static constexpr float kReleaseDelaySec = 1.5f;
    /// Seconds from the release until the trap is gone.
    static constexpr float kGoneDelaySec = 2.1f;
    /// Gravity scales of spikes 1 to 7 once released, alternating fast and slow.
    static constexpr std::array<float, 7> kGravityScales{0.3f, 0.2f, 0.3f, 0.2f, 0.3f, 0.2f, 0.3f};

    ObjectRef kolce1, kolce2, kolce3, kolce4, kolce5, kolce6, kolce7;  ///< the spikes, each with a physics body
    Ref<AudioSource> audioData;  ///< played when the trap is sprung
    Ref<Animator> kamera;        ///< the camera rig: bool "shake"

    void onTriggerEnter(const Contact& contact) override;
    /// Releases the seven spikes.
    void DoSomething();
    /// Stops the shaking and switches the trap off.
    void DoSomething2();

    static void describe(TypeBuilder<kolce_spadajace_7>& t);

private:
    std::array<const ObjectRef*, 7> spikes() const;
};

}  // namespace deeplight
