/*
 * Adds two component classes to the registry under the names by which content files can ask for
 * them.
 */
#include "platform/content/ContentTypes.h"

#include "platform/ComponentRegistry.h"
#include "platform/content/MapShape.h"
#include "platform/content/TileLayerRenderer.h"

namespace deeplight {

void registerContentTypes(ComponentRegistry& registry) {
    registry.add<TileLayerRenderer>("TileLayerRenderer");
    registry.add<MapShape>("MapShape");
}

}  // namespace deeplight
