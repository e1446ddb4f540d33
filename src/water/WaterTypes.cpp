#include "water/WaterTypes.h"

#include "platform/ComponentRegistry.h"
#include "water/WaterBody.h"

namespace deeplight {

void registerWaterTypes(ComponentRegistry& registry) {
    registry.add<WaterBody>("WaterBody");
}

}  // namespace deeplight
