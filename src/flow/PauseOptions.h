#pragma once
// The options reached from a level's pause menu: an "Options" button added
// to the pause menu opens a panel with the menu's option pages (sound and
// display, assists, touch controls, statistics, bindings; the pages are
// built by OptionPages and RemapPage onto that panel). The pause menu is
// hidden meanwhile, the level stays paused (the level manager counts the
// open options as paused), and "Back" leads to the pause menu again: only
// the pause menu resumes the level.
#include "platform/ComponentDecl.h"

namespace deeplight {

class PauseOptions : public Component {
public:
    ObjectRef pauseMenu;   ///< the pause menu: gets the "Options" button, hidden while the options are open
    ObjectRef options;     ///< shown instead of the pause menu; holds the panel and the pages
    ObjectRef panel;       ///< the options' first panel (the page buttons): gets its title and "Back"
    ObjectRef buttonLook;  ///< a pause-menu button whose picture and tints the new buttons take; none: plain

    void start() override;
    /// Pause menu → options.
    void openOptions();
    /// Options → pause menu.
    void closeOptions();
    /// The options (a page or their panel) are open.
    bool isOpen() const;

    static void describe(TypeBuilder<PauseOptions>& t);

private:
    void build();

    bool built_ = false;
};

}  // namespace deeplight
