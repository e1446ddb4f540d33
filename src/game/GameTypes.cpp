#include "game/GameTypes.h"

#include "dialogue/DialogueTypes.h"
#include "flow/FlowTypes.h"
#include "flow/LevelTypes.h"
#include "mechanics/MechanicsTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/PlatformModelTypes.h"
#include "player/PlayerTypes.h"
#include "water/WaterTypes.h"

namespace deeplight {

void registerGameTypes(ComponentRegistry& registry) {
    registerPlayerTypes(registry);
    registerFlowTypes(registry);
    registerLevelTypes(registry);
    registerMechanicsTypes(registry);
    registerWaterTypes(registry);
    registerDialogueTypes(registry);
}

void registerAllTypes(ComponentRegistry& registry) {
    registerPlatformModelTypes(registry);
    registerPhysicsTypes(registry);
    registerAnimationTypes(registry);
    registerContentTypes(registry);
    registerGameTypes(registry);
}

}  // namespace deeplight
