#pragma once
// Shows an object when asked: its "Show" operation switches `target` on (its
// own object when none is set). Level 30's exit prompt asks it, so the level
// is left through the object that leads on to level 31 (wyjscieZ30levelu),
// which acts as it is switched on.
#include "platform/ComponentDecl.h"

namespace deeplight {

class ShowOnRequest : public Component {
public:
    ObjectRef target;  ///< the object switched on; none: this component's own object

    /// Switches the target on.
    void Show();
    static void describe(TypeBuilder<ShowOnRequest>& t);
};

}  // namespace deeplight
