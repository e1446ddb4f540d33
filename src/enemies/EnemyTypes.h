#pragma once
// Declares the enemies' component classes to the registry.

namespace deeplight {

class ComponentRegistry;

void registerEnemyTypes(ComponentRegistry& registry);

}  // namespace deeplight
