#pragma once
// The level manager, one per level scene. It counts the batteries picked up
// in the level and lights the three icons of the display, records found
// letters, and runs the pause menu: Escape held, "menu" pressed or a game
// controller unplugged pause the level; "Use" held resumes it and "Dashh"
// held leaves to the main menu. Its options (PauseOptions), opened from the
// pause menu, keep the level paused; only the pause menu itself resumes or
// leaves, and not with a press still held from the options. A repeating 2 s real-time poll watches the
// controllers, so it keeps running while the game is paused.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class Animator;
class PreferenceStore;

class zarzadca : public Component {
public:
    /// Real-time seconds between two looks at the connected controllers.
    static constexpr double kPollSec = 2.0;
    /// The scene that leads back to the main menu.
    static constexpr const char* kMenuLoader = "preloader_do_menu";
    /// The key that, held, pauses the level.
    static constexpr KeyCode kPauseKey = KeyCode::Escape;
    static constexpr const char* kMenuButton = "menu";    ///< pressed: pause
    static constexpr const char* kResumeButton = "Use";   ///< held while paused: resume
    static constexpr const char* kLeaveButton = "Dashh";  ///< held while paused: main menu

    ObjectRef bohaterka;               ///< the heroine; no operation uses it
    ObjectRef menuu;                   ///< the pause menu: the level is paused while it is active
    ObjectRef pauseOptions;            ///< the pause menu's options: the level stays paused while they are open
    float baterie = 0.0f;              ///< batteries picked up in this level
    ObjectRef bat1;                    ///< battery icon shown at the first battery
    ObjectRef bat2;                    ///< battery icon shown at the second
    ObjectRef bat3;                    ///< battery icon shown at the third
    ObjectRef bater1;                  ///< scene reference that no operation uses
    ObjectRef bater2;                  ///< scene reference that no operation uses
    ObjectRef bater3;                  ///< scene reference that no operation uses
    ObjectRef swiatelkoCircle;         ///< scene reference that no operation uses
    Ref<Animator> swiatelkoCircleAni;  ///< scene reference that no operation uses
    bool joypad = false;               ///< a controller was connected at the last poll
    bool joypadodlaczony = false;      ///< a controller went away and its pause is still due
    int nowyLevel = 0;                 ///< scene value that no operation uses

    /// The manager of the current level; none once its scene is gone.
    static Ref<zarzadca> instance;

    /// A battery was picked up.
    void dodajBaterie();
    /// Records letter `ktoraLiterka` as found ("litN" = 1, flushed); a number
    /// outside 1 … 21 does nothing.
    void dodajLiterke(int ktoraLiterka);
    /// The same record, for a scene without a manager.
    static void storeLetter(PreferenceStore& prefs, int ktoraLiterka);
    /// Bound to a button; does nothing.
    void kontynuujGre();
    /// Opens the loading scene that leads to the main menu.
    void exitToMenu();
    /// Runs the level again from its start, unpaused.
    void restartLevel();
    /// Starts the controller poll.
    void delayCheck();

    /// The pause menu or its options are open.
    bool isPaused() const;

    void start() override;
    void frame() override;
    /// Leaving the level while paused must not leave the next scene silent.
    void onDestroy() override;
    static void describe(TypeBuilder<zarzadca>& t);

private:
    Sequence poll();
    void checkControllers();
    void showBatteryIcons();
    void pause();
    void resume();
    /// The pause menu itself is open, and no press from its options is still held.
    bool pauseMenuTakesKeys();

    bool heldFromOptions_ = false;
};

}  // namespace deeplight
