#pragma once
// The pushable crate's scraping sound: its sound object is on exactly while
// the crate moves at all.
#include "platform/ComponentDecl.h"

namespace deeplight {

class PhysicsBody;

class boxpull : public Component {
public:
    /// Squared speed from which the crate counts as moving, (units/s)².
    static constexpr float kMovingSpeedSquared = 1e-10f;

    ObjectRef dzwiek;       ///< the sliding sound, active only while the crate moves
    Ref<PhysicsBody> rb;    ///< the crate's own body, taken at start

    void start() override;
    void physicsStep() override;
    static void describe(TypeBuilder<boxpull>& t);
};

}  // namespace deeplight
