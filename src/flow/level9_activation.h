#pragma once
// Level 9's drone wakes when the heroine walks into this trigger.
#include "platform/ComponentDecl.h"

namespace deeplight {

class level9_activation : public Component {
public:
    ObjectRef dronik;  ///< the drone, activated when a collider tagged "Player" enters

    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<level9_activation>& t);
};

}  // namespace deeplight
