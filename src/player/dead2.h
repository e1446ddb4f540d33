#pragma once
// A death marker zone: anything entering it (her, a crate, an enemy) marks
// the heroine as dead without killing her. The flag stays until a respawn
// clears it or the scene reloads; cameras and platforms read it.
#include "platform/Component.h"
#include "platform/ComponentDecl.h"

namespace deeplight {

class dead2 : public Component {
public:
    void onTriggerEnter(const Contact& contact) override;
};

}  // namespace deeplight
