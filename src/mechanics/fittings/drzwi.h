#pragma once
// The key-card door. The heroine bumping into it with the blue card held
// opens it: the opening plays, and a second of real time later the door and
// the card indicator are gone (the card is used up). Without the card the
// missing-card caption shows until she steps away.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class drzwi : public Component {
public:
    /// Real-time seconds from the opening to the door being gone.
    static constexpr double kOpeningSec = 1.0;
    /// Tag of what opens the door.
    static constexpr const char* kOpenerTag = "Player";
    /// Trigger of the opening animation.
    static constexpr const char* kOpenTrigger = "otwierasz";

    Ref<Animator> anim;           ///< the door's state machine; "otwierasz" plays the opening
    ObjectRef kartaNiebieska;     ///< the blue card indicator, active while the card is held
    ObjectRef kartaNiebieskaBrak; ///< caption telling that the card is missing

    void onCollisionEnter(const Contact& contact) override;
    void onCollisionExit(const Contact& contact) override;
    static void describe(TypeBuilder<drzwi>& t);

private:
    Sequence opening();
};

}  // namespace deeplight
