#pragma once
// A rope detector: its marker shows while the last collision that began
// was with a "rope"-tagged object.
#include "platform/ComponentDecl.h"

namespace deeplight {

class wallTouch : public Component {
public:
    ObjectRef wallTouchCheck;  ///< shown while the last contact was a rope

    void onCollisionEnter(const Contact& contact) override;
    static void describe(TypeBuilder<wallTouch>& t);
};

}  // namespace deeplight
