#pragma once
// The level's exit. Closed, it shows its closed picture and its trigger is
// off; the battery lock asks it to "OpenDoor", which arms the level exit.
#include "platform/Assets.h"
#include "platform/ComponentDecl.h"

namespace deeplight {

class wyjscie : public Component {
public:
    SpriteId openExit;         ///< picture of the open exit
    ObjectRef openExitSwiatlo; ///< light shown when the exit opens

    /// Shows the light, the open picture and switches on its own circle
    /// collider, the trigger of the level exit.
    void OpenDoor();
    static void describe(TypeBuilder<wyjscie>& t);
};

}  // namespace deeplight
