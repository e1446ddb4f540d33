#pragma once
// One link of a rope. When it starts it hangs itself at the lower end of
// the link its hinge is connected to (or at the anchor's origin when it
// hangs from the anchor), and tells that link it hangs below it. A link's
// origin is its top end; it reaches `length` down from there.
#include "platform/ComponentDecl.h"

namespace deeplight {

class ropeSegment : public Component {
public:
    ObjectRef connectedAbove;  ///< the link or anchor this link hangs from
    ObjectRef connectedBelow;  ///< the link hanging from this one (set by that link)
    float length = 0.5f;       ///< the link's drawn height (its picture's bounds), world units

    void start() override;
    static void describe(TypeBuilder<ropeSegment>& t);
};

}  // namespace deeplight
