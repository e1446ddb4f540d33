#pragma once
// Fills a pool drawn as a rectangle with its visible water: the water body
// (a child drawn as the unit square, docs/water.md) is stretched over the
// zone's trigger when the pool wakes, so one drawn rectangle is both the
// water she swims in and the water crates float in and the player sees.
#include "platform/ComponentDecl.h"

namespace deeplight {

class PoolFill : public Component {
public:
    ObjectRef water;  ///< the water body to stretch over this object's box

    void awake() override;
    static void describe(TypeBuilder<PoolFill>& t);
};

}  // namespace deeplight
