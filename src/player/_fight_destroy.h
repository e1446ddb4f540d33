#pragma once
// A short-lived effect (a spark of a blow) that removes its object 0.2 s of
// game time after it starts.
#include "platform/ComponentDecl.h"

namespace deeplight {

class _fight_destroy : public Component {
public:
    static constexpr float kLifeSec = 0.2f;  ///< from start to removal, game time

    void start() override;
};

}  // namespace deeplight
