#pragma once
// Registers the content loader's own components (TileLayerRenderer, MapShape).
namespace deeplight {

class ComponentRegistry;

void registerContentTypes(ComponentRegistry& registry);

}  // namespace deeplight
