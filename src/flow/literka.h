#pragma once
// An artefact letter, one of 21 in the whole game. Found once, it never shows
// again ("litN" = 1). Anything entering it picks it up: "ileartefaktow"
// counts it, the level manager records the letter, and it rises for 1.3 s
// with its animation and sound before it is removed.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Animator;

class literka : public Component {
public:
    /// Game-time seconds from the pickup to its removal.
    static constexpr float kRemovedAfterSec = 1.3f;
    /// Rising speed after the pickup, units a second along its own up axis.
    static constexpr float kRiseSpeed = 0.5f;
    /// Trigger of its pickup animation.
    static constexpr const char* kTakenTrigger = "zebrana";

    Ref<Animator> animBatZebrana2;  ///< its own state machine, taken when it starts
    bool rusz = false;              ///< picked up and rising
    int ktoraLiterka = 0;           ///< the letter's number, 1 … 21
    ObjectRef dzwiekLiterki;        ///< pickup sound, shown while it rises
    int czyjestbateria = 0;         ///< the letter's stored flag, read at start (1 = found before)
    int bakterie_licz = 0;          ///< "ileartefaktow" as read back after the pickup

    void start() override;
    void onTriggerEnter(const Contact& contact) override;
    void frame() override;
    static void describe(TypeBuilder<literka>& t);
};

}  // namespace deeplight
