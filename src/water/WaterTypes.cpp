/*
 * Ties the water component classes to the names they are registered under; the names are separate
 * strings, so renaming a class does not change them.
 */
#include "water/WaterTypes.h"

#include "platform/ComponentRegistry.h"
#include "water/BuoyantBody.h"
#include "water/DraggableRB.h"
#include "water/WaterBody.h"
#include "water/WaterEffect.h"

namespace deeplight {

void registerWaterTypes(ComponentRegistry& registry) {
    registry.add<WaterBody>("WaterBody");
    registry.add<BuoyantBody>("BuoyantBody");
    registry.add<WaterEffect>("WaterEffect");
    registry.add<DraggableRB>("DraggableRB");
}

}  // namespace deeplight
