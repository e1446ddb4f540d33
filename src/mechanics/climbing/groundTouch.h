#pragma once
// Landing dust: each collision with a "ground"-tagged object that begins
// puts the puff just under the heroine and shows it for 0.5 s. A new
// landing moves the puff again; the earlier landing's hide still comes
// 0.5 s after that landing.
#include "platform/ComponentDecl.h"

namespace deeplight {

class groundTouch : public Component {
public:
    ObjectRef bohaterka;    ///< her object
    ObjectRef dymekGround;  ///< the dust puff

    static constexpr float kBelowFeet = 0.2f;  ///< the puff's drop below her origin, units
    static constexpr float kPuffSec = 0.5f;    ///< how long a puff shows

    /// Hides the puff.
    void DoSomething2();

    void onCollisionEnter(const Contact& contact) override;
    static void describe(TypeBuilder<groundTouch>& t);
};

}  // namespace deeplight
