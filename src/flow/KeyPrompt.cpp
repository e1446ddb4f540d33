#include "flow/KeyPrompt.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace deeplight {

void KeyPrompt::frame() {
    if (operation.empty()) return;
    // An action is read through the virtual input, so the touch controls' jump leads on too.
    const bool pressed = action.empty() ? engine().input().getKeyDown(std::string_view(key))
                                        : engine().virtualInput().buttonDown(action);
    if (!pressed) return;
    SceneObject* asked = target.get() ? target.get() : &object();
    if (!asked->ask(operation)) engine().log().write("KeyPrompt: '" + asked->name() + "' has no operation '" + operation + "'");
}

void KeyPrompt::describe(TypeBuilder<KeyPrompt>& t) {
    t.field("key", &KeyPrompt::key)
        .field("action", &KeyPrompt::action)
        .field("target", &KeyPrompt::target)
        .field("operation", &KeyPrompt::operation);
}

}  // namespace deeplight
