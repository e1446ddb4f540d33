#pragma once
// Registers the level fittings (locks, doors, switches, teleports, hidden
// rooms, lamps and small effects) with the component registry.

namespace deeplight {

class ComponentRegistry;

/// Declares every class of src/mechanics/ under its scene-file name; called
/// once by main() and by tests.
void registerMechanicsTypes(ComponentRegistry& registry);

}  // namespace deeplight
