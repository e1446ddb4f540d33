/*
 * Keeps the main menu and the preference store in step. start() reads the store to set the volume,
 * the option labels, the continue entry and the missing-level notice, filling in absent values on
 * the way. After that the button operations drive everything: the option toggles write their key,
 * update their label and flush, while the panel operations only switch objects. The stored level
 * number decides whether there is progress to continue or to ask about before a new game.
 */
#include "flow/menu.h"
#include "platform/ComponentRegistry.h"

#include <string>

#include "flow/Localization.h"
#include "flow/SavedProgress.h"
#include "platform/PreferenceKeys.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/audio/Audio.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/UIText.h"

namespace deeplight {

namespace {
// Sound and grain labels compare with this value, so any other stored number, such as 2, shows as
// off.
constexpr int kOn = 1;
constexpr int kOff = 0;
}  // namespace

void menu::start() {
    PreferenceStore& prefs = engine().prefs();
    setMasterVolume(prefs.getInt(prefkeys::kSound) == kOn);
    engine().clock().setTimeScale(1.0f);
    // An absent key and a stored 0 differ: absent writes the first-run values, 0 leaves the
    // continue entry as the scene has it, and 3 shows it.
    if (!prefs.hasKey(prefkeys::kLevel)) {
        SetPreferences();
    } else if (prefs.getInt(prefkeys::kLevel) != 0) {
        setActive(kontynuujKlawisz, true);
    }
    // Read a second time because SetPreferences may have changed the store since the first read.
    const bool soundOn = prefs.getInt(prefkeys::kSound) == kOn;
    setMasterVolume(soundOn);
    setLabel(opcjeMuzyka, soundOn);
    // Checked apart from the level key, so a store that already holds a level but no grain value
    // still gets one.
    if (!prefs.hasKey(prefkeys::kFilmGrain)) {
        prefs.setInt(prefkeys::kFilmGrain, kOn);
        prefs.flush();
    }
    setLabel(opcjeZiarno, prefs.getInt(prefkeys::kFilmGrain) == kOn);
    // The window may have started full screen from prefkeys::kFullscreen: the label says what it is.
    showFullscreenLabel(engine().system().isFullscreen());
    setActive(missingLevelNotice, savedLevelIsMissing());
}

bool menu::hasProgress() const {
    const PreferenceStore& prefs = engine().prefs();
    return prefs.hasKey(prefkeys::kLevel) && prefs.getInt(prefkeys::kLevel) != 0;
}

// True in two cases: the stored number has no scene name, or it has one that the engine does not
// list. Without progress nothing can be missing.
bool menu::savedLevelIsMissing() const {
    if (!hasProgress()) return false;
    const auto scene = levelSceneName(engine().prefs().getInt(prefkeys::kLevel));
    return !scene || !engine().scenes().hasScene(*scene);
}

void menu::askNewGame() {
    if (hasProgress() && newGameConfirm.get()) {
        // Returns without touching the store, so the saved progress stays until nowaGra runs.
        setActive(newGameConfirm, true);
        return;
    }
    nowaGra();
}

void menu::SetPreferences() { writeAndFlush(engine().prefs(), kFirstRunWrites); }

void menu::nowaGra() {
    // Written ahead of writeAndFlush so that the same flush covers it, and before the next scene
    // loads.
    engine().prefs().setInt(prefkeys::kRunTimeMs, 0);  // a new run's timer starts at zero
    writeAndFlush(engine().prefs(), kNewGameWrites);
    engine().scenes().load("wstepniak");
}

// Sets all four panels on each call, so a caller passing a single true leaves just that panel
// showing, whichever was open before.
void menu::showPanels(bool main, bool options, bool creditsPanel, bool controls) {
    setActive(opcje1, main);
    setActive(opcje2, options);
    setActive(opcje3, creditsPanel);
    setActive(opcje4, controls);
}

// Touches only the main and options panels; an open credits or controls panel would stay open.
void menu::opcje() {
    setActive(opcje1, false);
    setActive(opcje2, true);
}

void menu::backToMenu() { showPanels(true, false, false, false); }
void menu::credits() { showPanels(false, false, true, false); }
void menu::sterowanie() { showPanels(false, false, false, true); }

// Stores the number only. Labels already on screen keep their text until setLabel next runs, as it
// reads the language on each call.
void menu::chooseLanguage(int number) {
    engine().prefs().setInt(prefkeys::kLanguage, number);
    engine().prefs().flush();
}

void menu::soundOnOff() {
    // Only a volume of exactly 0 counts as muted: at 0.5 the toggle switches the sound off, at 0
    // it goes to full.
    const bool on = engine().audio().masterVolume() == 0.0f;
    PreferenceStore& prefs = engine().prefs();
    prefs.setInt(prefkeys::kSound, on ? kOn : kOff);
    prefs.flush();
    setLabel(opcjeMuzyka, on);
    setMasterVolume(on);
}

void menu::FullScreen() {
    SystemServices& system = engine().system();
    system.setFullscreen(!system.isFullscreen());
    // The display has the last word: it may refuse the change.
    const bool full = system.isFullscreen();
    engine().prefs().setInt(prefkeys::kFullscreen, full ? kOn : kOff);
    showFullscreenLabel(full);
    engine().prefs().flush();
}

void menu::showFullscreenLabel(bool full) {
    if (UIText* label = opcjefullscreen.get()) label->setText(full ? "ON" : "OFF");
}

void menu::Ziarno() {
    PreferenceStore& prefs = engine().prefs();
    const int grain = prefs.getInt(prefkeys::kFilmGrain);
    // Past this check grain is 0 or 1, so the comparison below is a plain flip: 1 becomes 0.
    if (grain != kOff && grain != kOn) return;
    const bool on = grain == kOff;
    prefs.setInt(prefkeys::kFilmGrain, on ? kOn : kOff);
    setLabel(opcjeZiarno, on);
    prefs.flush();
}

void menu::exit() { engine().system().quit(); }

void menu::setLabel(const Ref<UIText>& label, bool on) {
    if (UIText* text = label.get()) text->setText(std::string(optionLabel(on, engine().prefs().getInt(prefkeys::kLanguage))));
}

void menu::setMasterVolume(bool on) { engine().audio().setMasterVolume(on ? 1.0f : 0.0f); }

void menu::describe(TypeBuilder<menu>& t) {
    // The quoted names are independent of the C++ identifiers, so renaming a member must leave its
    // string alone for existing bindings to hold.
    t.field("kontynuujKlawisz", &menu::kontynuujKlawisz)
        .field("opcje1", &menu::opcje1)
        .field("opcje2", &menu::opcje2)
        .field("opcje3", &menu::opcje3)
        .field("opcje4", &menu::opcje4)
        .field("opcjeMuzyka", &menu::opcjeMuzyka)
        .field("opcjefullscreen", &menu::opcjefullscreen)
        .field("opcjeZiarno", &menu::opcjeZiarno)
        .field("newgameFirstButton", &menu::newgameFirstButton)
        .field("opcjeFirstButton", &menu::opcjeFirstButton)
        .field("controlsFirstButton", &menu::controlsFirstButton)
        .field("volume", &menu::volume)
        .field("kanwas", &menu::kanwas)
        .field("newGameConfirm", &menu::newGameConfirm)
        .field("missingLevelNotice", &menu::missingLevelNotice)
        .operation("nowaGra", &menu::nowaGra)
        .operation("askNewGame", &menu::askNewGame)
        .operation("opcje", &menu::opcje)
        .operation("backToMenu", &menu::backToMenu)
        .operation("credits", &menu::credits)
        .operation("sterowanie", &menu::sterowanie)
        .operation("jezykEn", &menu::jezykEn)
        .operation("jezykPl", &menu::jezykPl)
        .operation("jezykRu", &menu::jezykRu)
        .operation("jezykPor", &menu::jezykPor)
        .operation("jezykFr", &menu::jezykFr)
        .operation("jezykIt", &menu::jezykIt)
        .operation("jezykChn", &menu::jezykChn)
        .operation("jezykJp", &menu::jezykJp)
        .operation("jezykKor", &menu::jezykKor)
        .operation("soundOnOff", &menu::soundOnOff)
        .operation("FullScreen", &menu::FullScreen)
        .operation("Ziarno", &menu::Ziarno)
        .operation("exit", &menu::exit)
        .operation("SetPreferences", &menu::SetPreferences);
}

}  // namespace deeplight
