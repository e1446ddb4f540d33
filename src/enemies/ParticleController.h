#pragma once
// A short-lived effect (a hit spark, death chunks, blood) that removes its
// object when its own animation calls FinishAnim at its last frame.
#include "platform/ComponentDecl.h"

namespace deeplight {

class ParticleController : public Component {
public:
    /// Removes the effect's object.
    void FinishAnim();
    static void describe(TypeBuilder<ParticleController>& t);
};

}  // namespace deeplight
