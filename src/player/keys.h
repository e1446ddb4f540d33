#pragma once
// The debug key logger: whenever a key or button goes down, the first held
// key in declared order is written to the debug log.
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class keys : public Component {
public:
    keys();
    std::vector<KeyCode> keyCodes;  ///< every key code in declared order, filled at construction

    void frame() override;
};

}  // namespace deeplight
