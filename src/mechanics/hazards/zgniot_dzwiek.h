#pragma once
// The crusher's impact sound: a collision of the 3D channel beginning on
// its object (the block's box meeting the anvil's) plays the crush once,
// over anything still sounding. 2D contacts do not raise it.
#include "platform/ComponentDecl.h"

namespace deeplight {

class AudioSource;
struct Contact;

class zgniot_dzwiek : public Component {
public:
    Ref<AudioSource> audioSource;  ///< the own object's source, taken at start
    SoundId clip;                  ///< the crush
    float volume = 0.5f;           ///< one-shot volume, 0..1

    void start() override;
    void onCollisionEnter3D(const Contact& contact) override;
    static void describe(TypeBuilder<zgniot_dzwiek>& t);
};

}  // namespace deeplight
