/*
 * Enters the player components in the registry, pairing each class with a text name. The names are
 * plain strings that the compiler does not check against the classes, so renaming a class leaves
 * its entry as it was. Every class entered here needs its header included above.
 */
#include "player/PlayerTypes.h"

#include "platform/ComponentRegistry.h"
#include "player/ActionKeysText.h"
#include "player/HeroController.h"
#include "player/InputManager.h"
#include "player/KeyBindScript.h"
#include "player/PlayerAfterImagePool.h"
#include "player/PlayerAfterImageSprite.h"
#include "player/PlayerCombatController.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerMenu.h"
#include "player/_fight_destroy.h"
#include "player/_fight_hit.h"
#include "player/checkpoint.h"
#include "player/dead.h"
#include "player/dead2.h"
#include "player/kamera.h"
#include "player/keys.h"
#include "player/objekt_follow.h"
#include "player/testFollow.h"
#include "player/testSlider.h"
#include "player/teststop.h"

namespace deeplight {

// Works only on the registry it is given and keeps no state of its own; a new player component
// needs its own line here to be entered with the others.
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

    registry.add<PlayerCombatController>("PlayerCombatController");
    registry.add<_fight_hit>("_fight_hit");
    registry.add<_fight_destroy>("_fight_destroy");
    registry.add<kamera>("kamera");
    registry.add<objekt_follow>("objekt_follow");
    registry.add<testFollow>("testFollow");
    // Name and class differ here: testSlider is entered as "test", so the string must not be
    // derived from the class name.
    registry.add<testSlider>("test");
    registry.add<teststop>("teststop");
}

}  // namespace deeplight
