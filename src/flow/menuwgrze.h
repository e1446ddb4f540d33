#pragma once
// The pause menu's own close operation, on the pause-menu object itself.
#include "platform/ComponentDecl.h"

namespace deeplight {

class menuwgrze : public Component {
public:
    /// Closes the menu (its own object), resumes the game, hides the cursor.
    void closemenu();
    static void describe(TypeBuilder<menuwgrze>& t);
};

}  // namespace deeplight
