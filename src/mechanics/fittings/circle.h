#pragma once
// A light that orbits its centre (the heroine): it starts above her and
// turns clockwise, RotateSpeed radians a second of game time.
#include "platform/ComponentDecl.h"
#include "platform/Math.h"

namespace deeplight {

class circle : public Component {
public:
    float RotateSpeed = 2.0f;    ///< radians a second, clockwise
    float Radius = 1.1f;         ///< distance from the centre, world units
    ObjectRef boh;               ///< the centre of the orbit
    Vec2 _centre{0.0f, 0.0f};    ///< the centre's x and y this frame
    float _angle = 0.0f;         ///< radians from straight above the centre, clockwise

    void frame() override;
    static void describe(TypeBuilder<circle>& t);
};

}  // namespace deeplight
