#pragma once
// The crumbling block: the heroine touching it (or entering its area) makes
// it collapse `czasDestrukcji` real seconds later, leaving its rubble in its
// place. It does not come back by itself: it is restored in any frame in
// which she is dead, so that after a respawn the way is as she first found it.
#include "platform/ComponentDecl.h"

namespace deeplight {

class Sequence;
struct Contact;

class destrukcyjnyBlok : public Component {
public:
    ObjectRef platforma;         ///< the solid block that vanishes
    float czasDestrukcji = 2.0f; ///< real seconds from the touch to the collapse
    ObjectRef anim;              ///< shown in the block's place once it is gone
    bool aktywny = true;         ///< true until the block has collapsed once

    void onCollisionEnter(const Contact& contact) override;
    void onTriggerEnter(const Contact& contact) override;
    void frame() override;
    static void describe(TypeBuilder<destrukcyjnyBlok>& t);

private:
    Sequence collapse();
    void setWhole(bool whole);
};

}  // namespace deeplight
