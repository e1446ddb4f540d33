#pragma once
// The springboard's animation: "skok" is on while something touches it.
// The bounce itself is the collider's bounciness (scene data).
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;
struct Contact;

class bounce_platform : public Component {
public:
    Ref<Animator> anim;  ///< the spring's state machine: bool "skok"

    void onCollisionEnter(const Contact& contact) override;
    void onCollisionExit(const Contact& contact) override;
    static void describe(TypeBuilder<bounce_platform>& t);
};

}  // namespace deeplight
