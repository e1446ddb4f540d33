/*
 * Fills the registry it is given by passing it to the registration function of each area in turn:
 * platform models, physics, animation, then content.
 */
#include "platform/EngineTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/PlatformModelTypes.h"

namespace deeplight {

void registerEngineTypes(ComponentRegistry& registry) {
    registerPlatformModelTypes(registry);
    registerPhysicsTypes(registry);
    registerAnimationTypes(registry);
    registerContentTypes(registry);
}

}  // namespace deeplight
