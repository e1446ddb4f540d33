#include "flow/KeyPrompt.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"

namespace deeplight {

void KeyPrompt::frame() {
    if (operation.empty() || !engine().input().getKeyDown(std::string_view(key))) return;
    SceneObject* asked = target.get() ? target.get() : &object();
    if (!asked->ask(operation)) engine().log().write("KeyPrompt: '" + asked->name() + "' has no operation '" + operation + "'");
}

void KeyPrompt::describe(TypeBuilder<KeyPrompt>& t) {
    t.field("key", &KeyPrompt::key).field("target", &KeyPrompt::target).field("operation", &KeyPrompt::operation);
}

}  // namespace deeplight
