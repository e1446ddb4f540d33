#pragma once
// The on-screen pause button of touch devices: its button opens the pause
// menu and pauses the game; while the level is paused it does nothing.
#include "platform/ComponentDecl.h"

namespace deeplight {

class showMenuMobile : public Component {
public:
    ObjectRef pokazmenu;  ///< the pause menu the button opens

    /// Pauses the game, hides the cursor and opens `pokazmenu`.
    void PokaMenu();
    static void describe(TypeBuilder<showMenuMobile>& t);
};

}  // namespace deeplight
