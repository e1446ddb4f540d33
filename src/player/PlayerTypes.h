#pragma once
// Registers the heroine's component classes (controller, checkpoints, death
// marker, after-images, key bindings) with the component registry.

namespace deeplight {

class ComponentRegistry;

/// Declares every class of src/player/ under its scene-file name.
void registerPlayerTypes(ComponentRegistry& registry);

}  // namespace deeplight
