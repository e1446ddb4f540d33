#pragma once
// Registers the components of play inside a level (the level manager and its
// pause menu, the prologue's manager, pickups and achievements, the countdown
// to darkness) with the component registry.

namespace deeplight {

class ComponentRegistry;

/// Declares every in-level flow class; called once by main() and by tests.
void registerLevelTypes(ComponentRegistry& registry);

}  // namespace deeplight
