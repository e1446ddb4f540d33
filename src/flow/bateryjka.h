#pragma once
// A battery of the level. The object named "Player" (by name, whatever its
// tag) picks it up: "ilebaterii" counts it for good, the level manager counts
// it towards the three icons of the display, its picture goes 0.5 s later and
// its sound plays. Batteries are not remembered: every load of the level shows
// them all again.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;

class bateryjka : public Component {
public:
    /// Name of the object that takes batteries.
    static constexpr const char* kTakerName = "Player";
    /// Game-time seconds from the pickup to its picture being removed.
    static constexpr float kPictureGoneSec = 0.5f;
    /// Trigger of its pickup animation.
    static constexpr const char* kTakenTrigger = "batZebra";

    ObjectRef bat;                 ///< the battery's visible object, removed 0.5 s after pickup
    ObjectRef dzwiekBat;           ///< pickup sound, shown on pickup
    Ref<Animator> animBatZebrana;  ///< its own state machine, taken when it starts
    int bakterie_licz = 0;         ///< "ilebaterii" as read back after the pickup

    void start() override;
    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<bateryjka>& t);
};

}  // namespace deeplight
