#pragma once
// The bubble trail: every physics step it moves part of the way toward the
// object it follows (the heroine), so it trails behind her.
#include "platform/ComponentDecl.h"

namespace deeplight {

class babelki : public Component {
public:
    ObjectRef objectToFollow;  ///< the heroine
    float speed = 2.0f;        ///< share of the distance closed per second (times the step time, at most all of it)

    void physicsStep() override;
    static void describe(TypeBuilder<babelki>& t);
};

}  // namespace deeplight
