#pragma once
// Registration of the water subsystem's component classes.
namespace deeplight {

class ComponentRegistry;

/// Declares WaterBody, BuoyantBody, WaterEffect and DraggableRB.
void registerWaterTypes(ComponentRegistry& registry);

}  // namespace deeplight
