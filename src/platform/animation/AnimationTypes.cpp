/*
 * Makes the Animator class known to a component registry under the name "Animator".
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/ComponentRegistry.h"
#include "platform/animation/Animator.h"

namespace deeplight {

void registerAnimationTypes(ComponentRegistry& registry) { registry.add<Animator>("Animator"); }

}  // namespace deeplight
