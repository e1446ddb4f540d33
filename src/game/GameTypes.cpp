/*
 * Gathers the component registrations behind two entry points: registerAllTypes() adds the
 * engine's classes, then calls registerGameTypes(), which hands the same registry to seven
 * subsystem functions.
 */
#include "game/GameTypes.h"

#include "dialogue/DialogueTypes.h"
#include "enemies/EnemyTypes.h"
#include "flow/FlowTypes.h"
#include "flow/LevelTypes.h"
#include "mechanics/MechanicsTypes.h"
#include "platform/EngineTypes.h"
#include "player/PlayerTypes.h"
#include "water/WaterTypes.h"

namespace deeplight {

void registerGameTypes(ComponentRegistry& registry) {
    // A new subsystem added to this list reaches both entry points.
    registerPlayerTypes(registry);
    registerFlowTypes(registry);
    registerLevelTypes(registry);
    registerMechanicsTypes(registry);
    registerWaterTypes(registry);
    registerEnemyTypes(registry);
    registerDialogueTypes(registry);
}

void registerAllTypes(ComponentRegistry& registry) {
    registerEngineTypes(registry);
    registerGameTypes(registry);
}

}  // namespace deeplight
