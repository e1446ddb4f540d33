/*
 * Looks the heroine up once, by object name; if no such object is found, `player` is left as it
 * was.
 */
#include "mechanics/climbing/lina.h"
#include "platform/ComponentRegistry.h"

#include "platform/Scene.h"
#include "player/HeroController.h"

namespace deeplight {

void lina::start() {
    if (SceneObject* her = scene().find("gracz")) player = her->getComponent<HeroController>();
}

void lina::describe(TypeBuilder<lina>&) {}

}  // namespace deeplight
