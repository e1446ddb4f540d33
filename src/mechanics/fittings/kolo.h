#pragma once
// The carrier wheel of the 3D physics world: what carries the heroine (the
// parent of her collider's object) rides with the wheel while her collider
// is inside the wheel's 3D trigger. 2D contacts do not raise it.
#include "platform/ComponentDecl.h"

namespace deeplight {

class kolo : public Component {
public:
    /// Tag of the collider whose carrier rides.
    static constexpr const char* kRiderTag = "Player";

    void onTriggerEnter3D(const Contact& contact) override;
    void onTriggerExit3D(const Contact& contact) override;
    static void describe(TypeBuilder<kolo>& t);
};

}  // namespace deeplight
