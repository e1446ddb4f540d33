#pragma once
// On the main menu's continue entry: a fresh game has nothing to continue.
#include "platform/ComponentDecl.h"

namespace deeplight {

class menuglowne_kontynuuj : public Component {
public:
    /// Deactivates its own object when "lewel" is 0.
    void start() override;
};

}  // namespace deeplight
