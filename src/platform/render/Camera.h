#pragma once
// An orthographic camera of the world: what it sees (half-height in world
// units around its object's x and y, layers in its culling mask), its
// background, and extra passes attached to its frame.
#include <cstdint>
#include <vector>

#include "platform/ComponentDecl.h"
#include "platform/render/CameraPass.h"

namespace deeplight {

class Scene;

class Camera : public Component {
public:
    /// Tag of the camera that Camera::main() prefers.
    static constexpr const char* kMainCameraTag = "MainCamera";
    /// Every layer.
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    float orthographicSize = 5.0f;                    ///< half the view's height, world units
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};    ///< cleared to before drawing
    std::uint32_t cullingMask = kAllLayers;           ///< bit n set: objects on layer n are drawn
    int depth = 0;                                    ///< cameras draw in rising depth
    bool renderToTexture = false;                     ///< draws into an off-screen target first
    bool depthTexture = false;                        ///< also produces a depth texture for materials

    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }
    void setLayerDrawn(int layer, bool drawn);

    /// Half the view's width and height in world units for a screen of this size.
    Vec2 halfExtents(Vec2 screenSize) const;
    /// World x, y to screen pixels (origin top left, y down).
    Vec2 worldToScreen(Vec3 world, Vec2 screenSize) const;
    /// Screen pixels to world x, y at the camera's depth.
    Vec2 screenToWorld(Vec2 screenPx, Vec2 screenSize) const;

    void addPass(CameraPass pass) { passes_.push_back(std::move(pass)); }
    void removeAllPasses() { passes_.clear(); }
    const std::vector<CameraPass>& passes() const { return passes_; }

    /// The active, enabled camera tagged "MainCamera", else the first active
    /// enabled camera in scene order, else nullptr.
    static Camera* main(const Scene& scene);
    /// Every active, enabled camera of the scene, in drawing order (depth, then scene order).
    static void collect(const Scene& scene, std::vector<Camera*>& out);

    static void describe(TypeBuilder<Camera>& t);

private:
    std::vector<CameraPass> passes_;
};

}  // namespace deeplight
