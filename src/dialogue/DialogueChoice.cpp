/*
 * Lets the player pick from a scene's options: onEnable prepares the menu and clears the last
 * pick, frame polls the menu, and pick, which is also registered as an operation, clicks the
 * chosen option's button.
 */
#include "dialogue/DialogueChoice.h"
#include "platform/ComponentRegistry.h"

#include "dialogue/DialogueInput.h"
#include "platform/Engine.h"
#include "platform/ui/UIButton.h"

namespace deeplight {

void DialogueChoice::onEnable() {
    useKey_ = savedUseKey(engine());
    menu_.setItems(options);
    menu_.setCount(static_cast<int>(options.size()));
    picked_ = -1;
    enabledAtRealSec_ = engine().clock().realTime();
}

void DialogueChoice::frame() {
    if ((pickOnce && picked_ >= 0) || engine().clock().realTime() == enabledAtRealSec_) return;
    if (engine().clock().timeScale() == 0.0f) return;  // a paused game's keys belong to its pause menu
    const int index = menu_.update(engine(), useKey_);
    if (index >= 0) pick(index);
}

void DialogueChoice::pick(int index) {
    if (index < 0 || index >= static_cast<int>(options.size()) || (pickOnce && picked_ >= 0)) return;
    // Recorded before the click, so that with pickOnce a button whose operation calls pick again
    // is refused. An option without a UIButton still counts as picked.
    picked_ = index;
    menu_.setHighlighted(index);
    SceneObject* option = options[index].get();
    if (UIButton* button = option ? option->getComponent<UIButton>() : nullptr) button->click();
}

void DialogueChoice::describe(TypeBuilder<DialogueChoice>& t) {
    t.field("options", &DialogueChoice::options).field("pickOnce", &DialogueChoice::pickOnce).operation("pick", &DialogueChoice::pick);
}

}  // namespace deeplight
