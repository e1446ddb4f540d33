#pragma once
// A ladder area. While the heroine is in it, Up (or W) climbs and Down (or
// S) climbs down at `speed` x 1.5; with neither she holds on. Every body in
// the area has its velocity set each physics step, so the heroine, a crate
// or an enemy hardly sinks in it; leaving the area gives free fall back.
// Its lights show while she is at the ladder and the others while away.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;

class drabina : public Component {
public:
    float speed = 1.0f;       ///< climbing speed is speed x kClimbFactor, units/s
    Ref<Animator> anim;       ///< her animator: triggers "wspinanie", "wspinanieStay"; empty: the climber's own
    ObjectRef swiatelka;      ///< lights shown while she is at the ladder
    ObjectRef swiatelka2;     ///< lights shown while she is away from it

    static constexpr float kClimbFactor = 1.5f;  ///< climbing speed per unit of `speed`

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerStay(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<drabina>& t);

private:
    Animator* climberAnimator(const Contact& contact) const;
};

}  // namespace deeplight
