#pragma once
// A rope: a chain of hinged links (`ropeSegment`). The rope itself only
// finds the alternate heroine, the object named "gracz", when it starts.
#include "platform/ComponentDecl.h"

namespace deeplight {

class HeroController;

class lina : public Component {
public:
    Ref<HeroController> player;  ///< the heroine, found by name at start

    void start() override;
    static void describe(TypeBuilder<lina>& t);
};

}  // namespace deeplight
