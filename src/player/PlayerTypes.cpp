#include "player/PlayerTypes.h"

#include "platform/ComponentRegistry.h"
#include "player/ActionKeysText.h"
#include "player/HeroController.h"
#include "player/InputManager.h"
#include "player/KeyBindScript.h"
#include "player/PlayerAfterImagePool.h"
#include "player/PlayerAfterImageSprite.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerMenu.h"
#include "player/checkpoint.h"
#include "player/dead.h"
#include "player/dead2.h"
#include "player/keys.h"

namespace deeplight {

void registerPlayerTypes(ComponentRegistry& registry) {
    registry.add<PlayerController>("PlayerController");
    registry.add<checkpoint>("checkpoint");
    registry.add<dead2>("dead2");
    registry.add<PlayerAfterImagePool>("PlayerAfterImagePool");
    registry.add<PlayerAfterImageSprite>("PlayerAfterImageSprite");
    registry.add<InputManager>("InputManager");
    registry.add<KeyBindScript>("KeyBindScript");
    registry.add<keys>("keys");
    registry.add<ActionKeysText>("ActionKeysText");

    // The menu's heroine, and the alternate hero with her kill zone.
    registry.add<PlayerControllerMenu>("PlayerControllerMenu");
    registry.add<HeroController>("HeroController");
    registry.add<dead>("dead");
}

}  // namespace deeplight
