/*
 * Ties each component class to the string name it is registered under. The registry is filled by
 * one call, and each add() needs the full class definition, hence an include per component.
 */
#include "platform/render/PlatformModelTypes.h"

#include "platform/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/FlashSoftener.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace deeplight {

// Renderer itself is not registered: it only lends its fields to SpriteRenderer and MeshRenderer
// through describeRenderer().
void registerPlatformModelTypes(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
    registry.add<Canvas>("Canvas");
    registry.add<UIRect>("UIRect");
    registry.add<UIText>("UIText");
    registry.add<UIImage>("UIImage");
    registry.add<UIButton>("UIButton");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<Camera>("Camera");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<FullScreenOverlay>("FullScreenOverlay");
    registry.add<UIPanel>("UIPanel");
    registry.add<FlashSoftener>("FlashSoftener");
}

}  // namespace deeplight
