#pragma once
// Every component class of the game, for main() and for the tests that load
// shipped content.
namespace deeplight {

class ComponentRegistry;

/// Declares the engine layer's component classes and every subsystem's.
void registerAllTypes(ComponentRegistry& registry);
/// Declares the game subsystems' classes only (the front end adds the engine's).
void registerGameTypes(ComponentRegistry& registry);

}  // namespace deeplight
