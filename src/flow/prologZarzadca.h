#pragma once
// The prologue's reduced level manager. It pauses by halting the heroine's
// controller as well as the clock, and checks its keys at every physics step:
// once paused no step runs, so the prologue's pause menu is left through its
// buttons only.
#include "platform/ComponentDecl.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class prologZarzadca : public Component {
public:
    /// The scene that leads back to the main menu.
    static constexpr const char* kMenuLoader = "preloader_do_menu";
    /// The key that, held, pauses the prologue.
    static constexpr KeyCode kPauseKey = KeyCode::Escape;
    static constexpr const char* kMenuButton = "menu";    ///< held: pause
    static constexpr const char* kResumeButton = "Use";   ///< held while paused: resume
    static constexpr const char* kLeaveButton = "Dashh";  ///< held while paused: main menu

    ObjectRef bohaterka;  ///< the heroine, whose controller it switches off and on
    ObjectRef menu;       ///< the prologue's pause menu
    ObjectRef pauseOptions;  ///< the pause menu's options: the prologue stays paused while they are open

    /// Resumes: time scale 1, cursor hidden, menu closed, her controller on.
    void kontynuuj();
    /// Opens the loading scene that leads to the main menu.
    void exitToMenu();
    /// Runs the prologue again from its start, unpaused.
    void restartLevel();

    /// The pause menu is open.
    bool isPaused() const;

    /// Hides the cursor.
    void start() override;
    void physicsStep() override;
    /// Leaving the prologue while paused must not leave the next scene silent.
    void onDestroy() override;
    static void describe(TypeBuilder<prologZarzadca>& t);

private:
    void pause();
    void setHeroineControl(bool on);
};

}  // namespace deeplight
