#pragma once
// Put on a flash (the red death overlay, the guardian's flash, a
// checkpoint's light): with the reduced-flashing assist on, each time the
// object comes on its overlay and sprite show at a quarter of their
// strength, and an animation that pulses them is held still.
#include "platform/ComponentDecl.h"
#include "platform/Math.h"

namespace deeplight {

class FlashSoftener : public Component {
public:
    void awake() override;
    void onEnable() override;
    static void describe(TypeBuilder<FlashSoftener>& t);

private:
    float overlayOpacity_ = 0.0f;  // the strengths as made, so that each enable starts from them
    Color spriteColor_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace deeplight
