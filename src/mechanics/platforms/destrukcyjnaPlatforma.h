#pragma once
// The crumbling platform: whatever lands on it (the heroine, a crate) sets
// it shaking with its sound; after `czasDestrukcji` seconds of real time the
// standing surface is gone, and 2.5 s of game time later it is back. Every
// new touch starts another crumble, so several may overlap.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;
class Sequence;
struct Contact;

class destrukcyjnaPlatforma : public Component {
public:
    /// Seconds of game time from the collapse until the surface is back.
    static constexpr float kReturnDelaySec = 2.5f;

    ObjectRef platforma;         ///< the standing surface that vanishes
    float czasDestrukcji = 2.0f; ///< real seconds from the touch to the collapse
    Ref<Animator> anim;          ///< the platform's shaking: trigger "styka"

    void onCollisionEnter(const Contact& contact) override;
    /// Brings the surface back.
    void pojawPlatforme();
    static void describe(TypeBuilder<destrukcyjnaPlatforma>& t);

private:
    Sequence crumble();
};

}  // namespace deeplight
