#pragma once
// Turns a floor a quarter turn about its own x axis when the level starts.
#include "platform/ComponentDecl.h"

namespace deeplight {

class obrocswiat : public Component {
public:
    /// The turn, degrees about the floor's own x axis.
    static constexpr float kTurnDegrees = 90.0f;

    ObjectRef podloga;  ///< the floor turned once, at start

    void start() override;
    static void describe(TypeBuilder<obrocswiat>& t);
};

}  // namespace deeplight
