/*
 * Enters the enemy component classes into a registry under fixed text names, in one call. It
 * includes each class's full header because add needs the type itself.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/BasicEnemyController.h"
#include "enemies/CombatDummyController.h"
#include "enemies/FacingTravel.h"
#include "enemies/ParticleController.h"
#include "enemies/enemy_sila.h"
#include "enemies/lev30_protektor.h"
#include "enemies/rzut.h"
#include "enemies/wrogNietoperz.h"
#include "enemies/wrogPirania.h"
#include "enemies/wrogStrzal.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void registerEnemyTypes(ComponentRegistry& registry) {
    // The names are plain strings, so renaming a class does not rename its entry. Code that looks
    // a type up by name, as setDeclaredBool does, depends on the exact spelling.
    registry.add<BasicEnemyController>("BasicEnemyController");
    registry.add<CombatDummyController>("CombatDummyController");
    registry.add<ParticleController>("ParticleController");
    registry.add<wrogNietoperz>("wrogNietoperz");
    registry.add<wrogStrzal>("wrogStrzal");
    registry.add<rzut>("rzut");
    registry.add<wrogPirania>("wrogPirania");
    registry.add<enemy_sila>("enemy_sila");
    registry.add<lev30_protektor>("lev30_protektor");
    registry.add<FacingTravel>("FacingTravel");
}

}  // namespace deeplight
