/*
 * Runs the pause of the prologue. The physics step reads the inputs and calls pause(), which stops
 * the game, shows the cursor and the menu and switches the heroine's controller off; kontynuuj()
 * reverses those four changes. No flag records the pause: isPaused() derives it from the menu
 * objects, so opening or closing them elsewhere changes the state too.
 */
#include "flow/prologZarzadca.h"
#include "platform/ComponentRegistry.h"

#include "flow/GamePause.h"
#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/system/SystemServices.h"
#include "player/PlayerController.h"

namespace deeplight {

void prologZarzadca::start() { engine().system().setCursorVisible(false); }

void prologZarzadca::physicsStep() {
    const Input& input = engine().input();
    // A held key reads true at step after step; the isPaused() test keeps one long press from
    // pausing again.
    if ((input.getKey(kPauseKey) || input.button(kMenuButton)) && !isPaused()) pause();
    const SceneObject* m = menu.get();
    // Only the pause menu itself resumes or leaves, not its options.
    if (!isPaused() || !m || !m->activeInHierarchy()) return;
    if (input.button(kResumeButton)) kontynuuj();
    if (input.button(kLeaveButton)) exitToMenu();
}

bool prologZarzadca::isPaused() const {
    const SceneObject* m = menu.get();
    const SceneObject* options = pauseOptions.get();
    // The options count on their own, because the menu may be hidden while they are open.
    return (m && m->activeInHierarchy()) || (options && options->activeInHierarchy());
}

void prologZarzadca::pause() {
    pauseGame(engine());
    engine().system().setCursorVisible(true);
    setActive(menu, true);
    setHeroineControl(false);
}

void prologZarzadca::kontynuuj() {
    resumeGame(engine());
    engine().system().setCursorVisible(false);
    setActive(menu, false);
    setHeroineControl(true);
}

void prologZarzadca::setHeroineControl(bool on) {
    SceneObject* heroine = bohaterka.get();
    // An empty reference or a heroine without a PlayerController is skipped, and the rest of the
    // pause still takes effect.
    if (auto* controller = heroine ? heroine->getComponent<PlayerController>() : nullptr) controller->setEnabled(on);
}

void prologZarzadca::exitToMenu() { engine().scenes().load(kMenuLoader); }

void prologZarzadca::restartLevel() { restartActiveScene(engine()); }

void prologZarzadca::onDestroy() { resumeSound(engine()); }

void prologZarzadca::describe(TypeBuilder<prologZarzadca>& t) {
    t.field("bohaterka", &prologZarzadca::bohaterka)
        .field("menu", &prologZarzadca::menu)
        .field("pauseOptions", &prologZarzadca::pauseOptions)
        .operation("kontynuuj", &prologZarzadca::kontynuuj)
        .operation("exitToMenu", &prologZarzadca::exitToMenu)
        .operation("restartLevel", &prologZarzadca::restartLevel);
}

}  // namespace deeplight
