#pragma once
// The loading scene before the main menu. It also undoes a pause left behind
// by a level that was quit from its pause menu.
#include <string>

#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class preloaderLoader : public Component {
public:
    /// Real-time seconds the loading scene is shown.
    static constexpr double kWaitSec = 4.0;

    /// Scene opened after the wait (the main menu in "preloader_do_menu").
    std::string nazwaSceny;

    void start() override;
    static void describe(TypeBuilder<preloaderLoader>& t);

private:
    Sequence openAfterWait();
};

}  // namespace deeplight
