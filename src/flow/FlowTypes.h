#pragma once
// Registers the game-flow components (saved progress, loading scenes, level
// exit, main menu, story sequences) with the component registry.
namespace deeplight {

class ComponentRegistry;

/// Declares every flow component class; called once by main() and by tests.
void registerFlowTypes(ComponentRegistry& registry);

}  // namespace deeplight
