#pragma once
// A piranha: when the alternate heroine (the object named "BOHATERKA")
// touches it, she leaves the water, "die" plays and 0.1 s later the piranha
// is hidden and this component removed. Anything else touching it is
// ignored. It swims toward `target` (itself unless the scene sets one) and,
// within 1 unit of it, faces it by its horizontal scale.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class wrogPirania : public Component {
public:
    Ref<Animator> anim2;  ///< trigger "die"
    ObjectRef target;     ///< what it swims toward; itself when unset
    float speed = 1.0f;   ///< swimming speed, units/s

    static constexpr double kDyingSec = 0.1;       ///< touch to gone, game time
    static constexpr float kFacingDistance = 1.0f;  ///< within this it faces the target, units

    void start() override;
    void physicsStep() override;
    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<wrogPirania>& t);

private:
    Sequence die();
};

}  // namespace deeplight
