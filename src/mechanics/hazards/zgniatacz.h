#pragma once
// The crusher: its block strikes from where it stands to its far end in one
// stroke, holds there for two strokes' time, returns in one and strikes again
// at once. With the default 0.5 s: 0.5 s down, 1 s held, 0.5 s back, every
// 2 s. It moves in the physics steps by the game clock, so a crusher switched
// off and on again resumes at the phase the clock gives. A kinematic body on
// the block pushes what it meets; the lethal edge is scene data.
#include "platform/ComponentDecl.h"

namespace deeplight {

class zgniatacz : public Component {
public:
    ObjectRef farEnd;                    ///< marks the end of the stroke
    Vec3 frometh{0, 0, 0};               ///< rest position, captured at start
    Vec3 untoeth{0, 0, 0};               ///< struck position, captured at start
    float secondsForOneLength = 0.5f;    ///< time of one stroke, s

    /// Where the block stands at game time `timeSec`.
    Vec3 positionAt(double timeSec) const;

    void start() override;
    void physicsStep() override;
    static void describe(TypeBuilder<zgniatacz>& t);
};

}  // namespace deeplight
