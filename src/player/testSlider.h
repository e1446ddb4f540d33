#pragma once
// The slider (registered as "test"): every frame it moves its object in a
// straight line toward `target` by at most speed · 500 units per second,
// stopping on it. (The C++ name differs from the registered one because the
// tests live in a namespace called test.)
#include "platform/ComponentDecl.h"

namespace deeplight {

class testSlider : public Component {
public:
    ObjectRef target;    ///< where the object slides
    float speed = 0.0f;  ///< slide rate: speed · 500 units per second

    static constexpr float kUnitsPerSpeed = 500.0f;  ///< units per second per unit of speed

    void frame() override;
    static void describe(TypeBuilder<testSlider>& t);
};

}  // namespace deeplight
