/*
 * Moves the drawing of the water layer from the camera's normal drawing into a separate camera
 * pass while the effect is enabled. Enabling hides the layer, sets the global keyword and builds
 * the pass from the renderers then in the scene; disabling clears the keyword, shows the layer
 * again and removes the passes.
 */
#include "water/WaterEffect.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "water/WaterRenderGlobals.h"

namespace deeplight {

void WaterEffect::describe(TypeBuilder<WaterEffect>& t) {
    t.field("forwardCameraEvent", &WaterEffect::forwardCameraEvent)
        .field("deferredCameraEvent", &WaterEffect::deferredCameraEvent);
}

void WaterEffect::onEnable() {
    Camera* camera = object().getComponent<Camera>();
    c = camera;
    if (!camera) {
        engine().log().write("WaterEffect on '" + object().name() + "': needs a Camera on its object");
        return;
    }
    // The camera no longer draws water in its normal drawing; the pass does.
    camera->setLayerDrawn(kWaterLayer, false);
    WaterRenderGlobals::global().setKeyword(kKeyword, true);
    buildPass(*camera);
}

void WaterEffect::buildPass(Camera& camera) {
    camera.renderToTexture = true;
    camera.depthTexture = true;
    // Removes the camera's other passes too; without this, building again would add a second water
    // pass.
    camera.removeAllPasses();
    // Starting from a fresh pass drops the renderers gathered at an earlier enable.
    renderWater = CameraPass{};
    renderWater.name = kPassName;
    renderWater.imageCopyName = kFrameCopyName;
    for (Component* component : scene().components()) {
        auto* renderer = dynamic_cast<Renderer*>(component);
        if (renderer && renderer->object().layer() == kWaterLayer) renderWater.renderers.emplace_back(renderer);
    }
    // Forward is our renderer's only path.
    renderWater.event = forwardCameraEvent;
    camera.addPass(renderWater);
}

void WaterEffect::onDisable() {
    // Cleared before the camera is looked up, so the process-wide switch goes off even if there is
    // no camera.
    WaterRenderGlobals::global().setKeyword(kKeyword, false);
    Camera* camera = c.get();
    if (!camera) return;
    camera->setLayerDrawn(kWaterLayer, true);
    camera->removeAllPasses();
}

}  // namespace deeplight
