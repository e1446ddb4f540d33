#pragma once
// The one list of the engine layer's component classes: drawing and UI,
// physics, animation and the content loader's own. The game, its front end,
// the tests and the tools all declare the engine's classes through it.
namespace deeplight {

class ComponentRegistry;

/// Declares every component class of the engine layer.
void registerEngineTypes(ComponentRegistry& registry);

}  // namespace deeplight
