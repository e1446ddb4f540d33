/*
 * Enters the in-level component classes in the given registry, each under a string equal to its
 * class name. The calls are independent of one another and merely grouped by subject.
 */
#include "flow/LevelTypes.h"

#include "flow/bateryjka.h"
#include "flow/findKeySteamArchivement.h"
#include "flow/karta.h"
#include "flow/literka.h"
#include "flow/literki_wszystkie.h"
#include "flow/meetProtectorArchivement.h"
#include "flow/menuwgrze.h"
#include "flow/odlicz60sekund.h"
#include "flow/openDoorSteamArchivement.h"
#include "flow/prologZarzadca.h"
#include "flow/showMenuMobile.h"
#include "flow/zarzadca.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void registerLevelTypes(ComponentRegistry& registry) {
    // The level manager and the pause menu.
    registry.add<zarzadca>("zarzadca");
    registry.add<menuwgrze>("menuwgrze");
    registry.add<showMenuMobile>("showMenuMobile");
    registry.add<prologZarzadca>("prologZarzadca");
    // Pickups and achievements.
    registry.add<bateryjka>("bateryjka");
    registry.add<literka>("literka");
    registry.add<literki_wszystkie>("literki_wszystkie");
    registry.add<karta>("karta");
    // The string follows the class name letter for letter, unusual spelling included. Correcting
    // only one of the two would leave the component registered under a name that differs from its
    // class.
    registry.add<findKeySteamArchivement>("findKeySteamArchivement");
    registry.add<openDoorSteamArchivement>("openDoorSteamArchivement");
    registry.add<meetProtectorArchivement>("meetProtectorArchivement");
    // The countdown to darkness.
    registry.add<odlicz60sekund>("odlicz60sekund");
}

}  // namespace deeplight
