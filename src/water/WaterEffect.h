#pragma once
// Sits on a camera and draws the water layer in a pass of its own, after the
// rest of the scene, over a copy of the camera's image ("_MainRender"), so that
// the water's drawing can wobble and tint what lies behind it.
#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/Ref.h"
#include "platform/render/CameraPass.h"

namespace deeplight {

class Camera;

/// Our renderer has one path, the forward one, so the pass always runs at
/// `forwardCameraEvent`; `deferredCameraEvent` is kept for scenes that set it.
/// The set of water renderers is fixed when the pass is built (on enable):
/// water made later is drawn neither by the pass nor by the camera until the
/// effect is switched off and on again.
class WaterEffect : public Component {
public:
    static constexpr int kWaterLayer = 4;                               ///< the layer the pass draws
    static constexpr const char* kKeyword = "WATER_ADVANCED_ON";       ///< global switch the water's drawing reads
    static constexpr const char* kFrameCopyName = "_MainRender";       ///< name of the copy of the frame
    static constexpr const char* kPassName = "Water Effect";           ///< name of the pass

    static void describe(TypeBuilder<WaterEffect>& t);

    /// Where the pass runs when the camera renders with the forward path.
    CameraEvent forwardCameraEvent = CameraEvent::AfterTransparent;
    /// Where it would run with any other path.
    CameraEvent deferredCameraEvent = CameraEvent::AfterEverything;
    /// The water pass as last built.
    CameraPass renderWater;
    /// The own camera.
    Ref<Camera> c;

    void onEnable() override;
    void onDisable() override;

private:
    void buildPass(Camera& camera);
};

}  // namespace deeplight
