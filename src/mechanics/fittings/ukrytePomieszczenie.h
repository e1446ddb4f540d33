#pragma once
// The false wall: the cover of a hidden room. 0.3 s of real time after the
// heroine first walks into it, it is gone for the rest of the scene.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class ukrytePomieszczenie : public Component {
public:
    /// Real-time seconds from her entering to the wall being gone.
    static constexpr double kRevealSec = 0.3;
    /// Tag of what reveals the room.
    static constexpr const char* kRevealerTag = "Player";

    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<ukrytePomieszczenie>& t);

private:
    Sequence reveal();
};

}  // namespace deeplight
