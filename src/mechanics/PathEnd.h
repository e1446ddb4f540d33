#pragma once
// Puts a path's far end where the level designer drew it: a saw, crusher or
// moving platform placed in the level editor as a line from its start to its
// far end keeps that line as its map shape, and the far-end marker of its
// template moves to the line's last point when the level loads. Placed any
// other way (a point, a scene file), the marker stays where the template has it.
#include "platform/ComponentDecl.h"

namespace deeplight {

class PathEnd : public Component {
public:
    void awake() override;
    static void describe(TypeBuilder<PathEnd>& t);
};

}  // namespace deeplight
