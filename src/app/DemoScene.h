#pragma once
// The built-in demo scene, made in code: a floor of tiles, a platform, the
// heroine on a physics body (walks, jumps, faces left by a half turn), crates
// that fall, bobbing batteries, a water-like mesh, the nine languages' lines
// of text, a filling bar, two buttons and a fade from black. It shows the
// front end at work without any content files, and plays itself with
// --autoplay.
#include <span>

#include "app/ScriptedKeys.h"

namespace deeplight {

class ComponentRegistry;
class Engine;

/// Declares the demo's own component classes.
void registerDemoTypes(ComponentRegistry& registry);
/// Registers the scene "demo" with the engine's scene manager.
void registerDemoScene(Engine& engine);
/// The keys the demo plays itself with: walk right, jump onto the platform,
/// walk left, dash, jump.
std::span<const KeyHold> demoAutoplayScript();

}  // namespace deeplight
