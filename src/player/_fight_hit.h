#pragma once
// A simpler attack trigger: a press of V sets "attack1" on an animator for
// 0.2 s of real time. Presses during that time start further runs.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class _fight_hit : public Component {
public:
    Ref<Animator> animacja;  ///< the animator that plays the swing

    static constexpr double kSwingSec = 0.2;  ///< how long "attack1" stays set, real time

    void frame() override;
    static void describe(TypeBuilder<_fight_hit>& t);

private:
    Sequence swing();
};

}  // namespace deeplight
