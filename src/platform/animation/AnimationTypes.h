#pragma once
// Registration of the animation component classes.
namespace deeplight {

class ComponentRegistry;

/// Registers "Animator".
void registerAnimationTypes(ComponentRegistry& registry);

}  // namespace deeplight
