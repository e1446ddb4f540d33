#pragma once
// An extra drawing pass attached to a camera at a point of its frame: a
// fixed list of renderers drawn again (with their own material) after the
// camera's normal drawing, optionally over a copy of the image so far.
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/render/Renderer.h"

namespace deeplight {

/// Points of a camera's frame where a pass can run.
enum class CameraEvent : std::uint8_t {
    AfterOpaque,       ///< after the opaque world
    AfterTransparent,  ///< after the transparent world (sprites, meshes)
    AfterEverything,   ///< after the last pass of the camera, UI excluded
};

struct CameraPass {
    std::string name;                                   ///< for tools and logs ("Water Effect")
    CameraEvent event = CameraEvent::AfterTransparent;  ///< when it runs
    std::string imageCopyName;                          ///< "" or the name under which materials see a copy of the camera image so far ("_MainRender")
    std::vector<Ref<Renderer>> renderers;               ///< drawn in this order; removed ones are skipped
};

}  // namespace deeplight
