#pragma once
// The camera's smooth follow: every physics step the rig closes the fraction
// speed · step time of the gap to what it follows, in x and y. Its depth
// never changes, so the camera child keeps its distance from the world.
#include "platform/ComponentDecl.h"

namespace deeplight {

class kamera : public Component {
public:
    ObjectRef objectToFollow;  ///< what the camera follows (the heroine)
    float speed = 2.0f;        ///< follow rate, 1/s: 2 closes 4 % of the gap a step

    /// Follows another object from now on (the guardian's encounter turns the camera).
    void follow(const ObjectRef& target) { objectToFollow = target; }

    /// With the no-screen-shake assist on, the rig's animations (the shakes,
    /// the death jolt, the respawn bounce) are frozen at rest.
    void start() override;
    void physicsStep() override;
    static void describe(TypeBuilder<kamera>& t);
};

}  // namespace deeplight
