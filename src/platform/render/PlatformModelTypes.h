#pragma once
// Registers the engine layer's audio, UI and drawing components under their
// type names ("AudioSource", "Canvas", "UIRect", "UIText", "UIImage",
// "UIButton", "SpriteRenderer", "Camera", "MeshRenderer", "FullScreenOverlay").
namespace deeplight {

class ComponentRegistry;

void registerPlatformModelTypes(ComponentRegistry& registry);

}  // namespace deeplight
