#include "player/PlayerTypes.h"

#include "platform/ComponentRegistry.h"
#include "player/InputManager.h"
#include "player/KeyBindScript.h"
#include "player/PlayerAfterImagePool.h"
#include "player/PlayerAfterImageSprite.h"
#include "player/PlayerController.h"
#include "player/checkpoint.h"
#include "player/dead2.h"
#include "player/keys.h"
#include "player/ActionKeysText.h"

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
}

}  // namespace deeplight
