#include "flow/zarzadca.h"
#include "platform/ComponentRegistry.h"

#include "flow/GamePause.h"
#include "flow/LetterKeys.h"
#include "platform/RefSwitches.h"
#include "mechanics/fittings/swiatloBar.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/system/SystemServices.h"

namespace deeplight {

Ref<zarzadca> zarzadca::instance;

void zarzadca::start() {
    delayCheck();
    instance = this;
    swiatloBar::SetHealthBarValue(0.0f);
}

void zarzadca::delayCheck() { startSequence(poll()); }

Sequence zarzadca::poll() {
    // One sequence for the manager's life: a new one every poll would take a
    // coroutine frame and a runner entry each time.
    for (;;) {
        co_await waitReal(kPollSec);
        checkControllers();
    }
}

void zarzadca::checkControllers() {
    // An unplugged controller leaves "" in its slot. Only the first slot that
    // tells something counts: a name, or a gap where a controller was.
    for (const std::string& name : engine().input().controllerNames()) {
        if (!name.empty()) {
            joypad = true;
            joypadodlaczony = false;
            return;
        }
        if (joypad) {
            joypad = false;
            joypadodlaczony = true;
            return;
        }
    }
}

void zarzadca::frame() {
    showBatteryIcons();
    if (joypadodlaczony && !isPaused()) {
        pause();
        joypadodlaczony = false;
    }
    const Input& input = engine().input();
    if ((input.getKey(kPauseKey) || input.buttonDown(kMenuButton)) && !isPaused()) pause();
    if (!isPaused() || !pauseMenuTakesKeys()) return;
    if (input.button(kResumeButton)) resume();
    // The loading scene sets the time scale back to 1 when it starts.
    if (input.button(kLeaveButton)) engine().scenes().load(kMenuLoader);
}

bool zarzadca::pauseMenuTakesKeys() {
    const Input& input = engine().input();
    const SceneObject* options = pauseOptions.get();
    // Pad B goes back from the options and is also "leave": the press that
    // closed them must end before the pause menu reads it.
    if (options && options->activeInHierarchy()) heldFromOptions_ = true;
    if (heldFromOptions_ && !input.button(kResumeButton) && !input.button(kLeaveButton)) heldFromOptions_ = false;
    const SceneObject* menu = menuu.get();
    return !heldFromOptions_ && menu && menu->activeInHierarchy();
}

void zarzadca::showBatteryIcons() {
    // Icons are never hidden again, and a fourth battery lights nothing more.
    if (baterie == 1.0f) setActive(bat1, true);
    if (baterie == 2.0f) setActive(bat2, true);
    if (baterie == 3.0f) setActive(bat3, true);
}

bool zarzadca::isPaused() const {
    const SceneObject* menu = menuu.get();
    const SceneObject* options = pauseOptions.get();
    return (menu && menu->activeInHierarchy()) || (options && options->activeInHierarchy());
}

void zarzadca::pause() {
    pauseGame(engine());
    engine().system().setCursorVisible(true);
    setActive(menuu, true);
}

void zarzadca::resume() {
    resumeGame(engine());
    engine().system().setCursorVisible(false);
    setActive(menuu, false);
}

void zarzadca::dodajBaterie() { baterie += 1.0f; }

void zarzadca::dodajLiterke(int ktoraLiterka) { storeLetter(engine().prefs(), ktoraLiterka); }

void zarzadca::storeLetter(PreferenceStore& prefs, int ktoraLiterka) {
    const char* key = letterKey(ktoraLiterka);
    if (!key) return;
    prefs.setInt(key, 1);
    prefs.flush();
}

void zarzadca::kontynuujGre() {}

void zarzadca::exitToMenu() { engine().scenes().load(kMenuLoader); }

void zarzadca::restartLevel() { restartActiveScene(engine()); }

void zarzadca::onDestroy() { resumeSound(engine()); }

void zarzadca::describe(TypeBuilder<zarzadca>& t) {
    t.field("bohaterka", &zarzadca::bohaterka)
        .field("menuu", &zarzadca::menuu)
        .field("pauseOptions", &zarzadca::pauseOptions)
        .field("baterie", &zarzadca::baterie)
        .field("bat1", &zarzadca::bat1)
        .field("bat2", &zarzadca::bat2)
        .field("bat3", &zarzadca::bat3)
        .field("bater1", &zarzadca::bater1)
        .field("bater2", &zarzadca::bater2)
        .field("bater3", &zarzadca::bater3)
        .field("swiatelkoCircle", &zarzadca::swiatelkoCircle)
        .field("swiatelkoCircleAni", &zarzadca::swiatelkoCircleAni)
        .field("joypad", &zarzadca::joypad)
        .field("joypadodlaczony", &zarzadca::joypadodlaczony)
        .field("nowyLevel", &zarzadca::nowyLevel)
        .operation("dodajBaterie", &zarzadca::dodajBaterie)
        .operation("dodajLiterke", &zarzadca::dodajLiterke)
        .operation("kontynuujGre", &zarzadca::kontynuujGre)
        .operation("exitToMenu", &zarzadca::exitToMenu)
        .operation("restartLevel", &zarzadca::restartLevel)
        .operation("delayCheck", &zarzadca::delayCheck);
}

}  // namespace deeplight
