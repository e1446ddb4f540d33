#pragma once
// A bat gliding back and forth between its start and `farEnd`, eased at both
// ends, in step with every bat of the same period (the phase is the game
// clock's). Anything entering its trigger kills it: "destroy" plays, and 1 s
// later the bat is hidden and this component removed.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class wrogNietoperz : public Component {
public:
    ObjectRef farEnd;                  ///< the far end of the glide
    float secondsForOneLength = 3.0f;  ///< time for one way, s
    Vec3 frometh{0, 0, 0};             ///< its start, taken when it starts
    Vec3 untoeth{0, 0, 0};             ///< the far end's position, taken when it starts
    Ref<Animator> anim;                ///< trigger "destroy"

    static constexpr double kDyingSec = 1.0;  ///< contact to gone, game time

    /// Where along the glide the bat is at game time `t` (0 start, 1 far end).
    static float glideFraction(double t, float secondsForOneLength);

    void start() override;
    void physicsStep() override;
    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<wrogNietoperz>& t);

private:
    Sequence die();
    bool dying_ = false;
};

}  // namespace deeplight
