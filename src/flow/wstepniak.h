#pragma once
// The foreword after a new game: four slides on a fixed schedule, then the
// fade-out into the universal loading scene. Space starts the fade at once.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class wstepniak : public Component {
public:
    /// Real-time seconds each slide stays before the next: the first, second, third and fourth.
    static constexpr double kSlide1Sec = 2.5;
    static constexpr double kSlide2Sec = 3.0;
    static constexpr double kSlide3Sec = 4.0;
    static constexpr double kSlide4Sec = 4.0;

    ObjectRef wst1;  ///< first slide, visible when the scene opens
    ObjectRef wst2;  ///< second slide
    ObjectRef wst3;  ///< third slide
    ObjectRef wst4;  ///< fourth slide
    ObjectRef fade;  ///< the fade-out object; activating it ends the foreword

    void start() override;
    /// Space starts the fade; the slides go on changing under it.
    void frame() override;
    static void describe(TypeBuilder<wstepniak>& t);

private:
    Sequence slides();
};

}  // namespace deeplight
