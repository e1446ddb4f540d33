#pragma once
// Drives a follower along this object's path with a fixed lag: every physics
// step it records where this object is, and the follower stands where this
// object stood `followDistance` steps ago.

#include "platform/ComponentDecl.h"
#include "player/RingQueue.h"

namespace deeplight {

class testFollow : public Component {
public:
    ObjectRef followingMe;   ///< the follower this object's path drives
    int followDistance = 0;  ///< lag of the follower, physics steps

    /// This object's recent positions, oldest first.
    RingQueue<Vec3> storedPositions;

    void awake() override;
    void physicsStep() override;
    static void describe(TypeBuilder<testFollow>& t);
};

}  // namespace deeplight
