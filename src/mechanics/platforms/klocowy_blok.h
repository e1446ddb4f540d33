#pragma once
// The moving block: eases back and forth between where it stands and its
// far end by the game clock, like the saw without the spin. It never halts
// and carries no riders; a kinematic body on it pushes what it meets.
#include "platform/ComponentDecl.h"

namespace deeplight {

class klocowy_blok : public Component {
public:
    ObjectRef farEnd;                    ///< far end of the path
    Vec3 frometh{0, 0, 0};               ///< path start, captured at start
    Vec3 untoeth{0, 0, 0};               ///< path end, captured at start
    float secondsForOneLength = 1.5f;    ///< time for one pass, s
    ObjectRef kamerka;                   ///< the camera rig, detached at start

    /// Where the block stands at game time `timeSec`.
    Vec3 positionAt(double timeSec) const;

    void start() override;
    void frame() override;
    static void describe(TypeBuilder<klocowy_blok>& t);
};

}  // namespace deeplight
