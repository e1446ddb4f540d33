#pragma once
// The main menu: new game, continue, the panels (main, options, credits,
// controls), the nine language buttons, the sound, fullscreen and film-grain
// options and quitting, each an operation bound to a button of the scene. Its
// first start on a fresh store writes the first-run values.
#include "platform/ComponentDecl.h"

namespace deeplight {

class UIText;

class menu : public Component {
public:
    ObjectRef kontynuujKlawisz;     ///< the continue entry, shown when there is progress
    ObjectRef opcje1;               ///< main panel
    ObjectRef opcje2;               ///< options panel
    ObjectRef opcje3;               ///< credits panel
    ObjectRef opcje4;               ///< controls panel
    Ref<UIText> opcjeMuzyka;        ///< label of the sound option
    Ref<UIText> opcjefullscreen;    ///< label of the fullscreen option
    Ref<UIText> opcjeZiarno;        ///< label of the film-grain option
    ObjectRef newgameFirstButton;   ///< scene reference that no operation uses
    ObjectRef opcjeFirstButton;     ///< scene reference that no operation uses
    ObjectRef controlsFirstButton;  ///< scene reference that no operation uses
    float volume = 1.0f;            ///< scene value that no operation uses
    ObjectRef kanwas;               ///< scene reference that no operation uses
    ObjectRef newGameConfirm;       ///< asks before a new game wipes saved progress; none: no question
    ObjectRef missingLevelNotice;   ///< says the saved level is not in this build; shown by start() when so

    /// Sound from "muzyka", time running, first-run values or the continue
    /// entry, the sound and grain labels, and "fx" created when missing.
    void start() override;

    /// New game: resets progress, flushes, opens the foreword.
    void nowaGra();
    /// The new-game button: with progress saved it opens the confirmation
    /// (whose yes runs nowaGra), without it starts at once.
    void askNewGame();
    /// There is progress to resume: "lewel" is stored and not 0.
    bool hasProgress() const;
    void opcje();        ///< main panel → options
    void backToMenu();   ///< any panel → main
    void credits();      ///< → credits
    void sterowanie();   ///< → controls
    void jezykEn() { chooseLanguage(1); }   ///< English
    void jezykPl() { chooseLanguage(2); }   ///< Polish
    void jezykRu() { chooseLanguage(3); }   ///< Russian
    void jezykPor() { chooseLanguage(4); }  ///< Portuguese
    void jezykFr() { chooseLanguage(5); }   ///< French
    void jezykIt() { chooseLanguage(6); }   ///< Italian
    void jezykChn() { chooseLanguage(7); }  ///< Chinese
    void jezykJp() { chooseLanguage(8); }   ///< Japanese
    void jezykKor() { chooseLanguage(9); }  ///< Korean
    /// Sound toggle, decided on the current master volume, not on the stored key.
    void soundOnOff();
    /// Flips the display's fullscreen flag and stores what the display reports.
    void FullScreen();
    /// Film-grain toggle between 0 and 1; any other stored value changes nothing.
    void Ziarno();
    /// Quits the application.
    void exit();
    /// First-run values of the store, then a flush.
    void SetPreferences();

    static void describe(TypeBuilder<menu>& t);

private:
    void chooseLanguage(int number);
    void showPanels(bool main, bool options, bool creditsPanel, bool controls);
    void setLabel(const Ref<UIText>& label, bool on);
    void setMasterVolume(bool on);
    void showFullscreenLabel(bool full);
    bool savedLevelIsMissing() const;
};

}  // namespace deeplight
