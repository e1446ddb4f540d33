#pragma once
// Turns a creature to face the way it moves: every physics step, once it has
// moved sideways since the last one, its horizontal scale takes the sign of
// that move (its picture faces -x at a negative scale). A creature standing
// still keeps the way it faced.
#include "platform/ComponentDecl.h"

namespace deeplight {

class FacingTravel : public Component {
public:
    bool facesRightAtPositiveScale = true;  ///< false for a picture drawn facing left

    void start() override;
    void physicsStep() override;
    static void describe(TypeBuilder<FacingTravel>& t);

private:
    float lastX_ = 0.0f;
};

}  // namespace deeplight
