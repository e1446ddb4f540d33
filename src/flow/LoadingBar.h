#pragma once
// The bar of a loading scene: it fills over the scene's fixed wait, counted
// in real time like the wait itself.
#include "platform/ComponentDecl.h"

namespace deeplight {

class UIImage;

class LoadingBar : public Component {
public:
    Ref<UIImage> bar;         ///< the part-filled image; none fills this object's own image
    float durationSec = 4.0f; ///< real seconds from empty to full

    void start() override;
    void frame() override;
    static void describe(TypeBuilder<LoadingBar>& t);

private:
    double startedAt_ = 0.0;
};

}  // namespace deeplight
