#pragma once
// A wall-jump area: its object (`wallTouch`) shows only while the heroine
// is inside; anything else entering or leaving changes nothing.
#include "platform/ComponentDecl.h"

namespace deeplight {

class obszarSkakaniaPoScianach : public Component {
public:
    ObjectRef wallTouch;  ///< shown while she is in the area

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<obszarSkakaniaPoScianach>& t);
};

}  // namespace deeplight
