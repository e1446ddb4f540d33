#pragma once
// The guardian's first appearance: when the heroine enters this trigger, a
// real-time sequence lights five lights one after another with two sounds,
// turns the camera to the guardian, shows him in a flash, and 3.5 s after
// the entry opens the encounter's conversation (by showing its dialogue
// object) with the camera following a third point. Every entry starts a
// sequence of its own; pausing the game does not hold it up.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class Animator;

class lev30_protektor : public Component {
public:
    ObjectRef swiatlo1, swiatlo2, swiatlo3, swiatlo4, swiatlo5;  ///< the lights, shown in order
    ObjectRef dzwiek1;  ///< sound shown with the first light
    ObjectRef dzwiek2;  ///< sound shown with the fifth light
    ObjectRef prot;     ///< the guardian
    ObjectRef blysk;    ///< the flash as he comes into view
    ObjectRef dialog;   ///< the encounter's dialogue object
    ObjectRef boh;      ///< shown together with the dialogue
    Ref<Animator> kam;  ///< the camera rig's animator: triggers "smierc" and "none"
    ObjectRef kam2;     ///< carries the camera's kamera follow
    ObjectRef kam3;     ///< what the camera follows once the dialogue opens

    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<lev30_protektor>& t);

private:
    Sequence encounter();
    void cameraFollows(const ObjectRef& what);
};

}  // namespace deeplight
