#pragma once
// The F3 debug view over the world: every collider's outline (solid ones
// green, triggers yellow, switched-off ones not at all) and the rays cast
// lately (red where they hit, grey where they missed).
#include <SDL_render.h>

#include <vector>

#include "platform/Math.h"
#include "platform/physics/ColliderShape.h"

namespace deeplight {

class Camera;
class Scene;

class DebugDrawer {
public:
    static constexpr int kCircleSegments = 24;

    explicit DebugDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
    /// Outlines of the scene's colliders as `camera` sees them.
    void draw(const Scene& scene, const Camera& camera, Vec2 screenSize);

private:
    void outline(const std::vector<Vec2>& worldPoints, const Camera& camera, Vec2 screenSize);

    SDL_Renderer* renderer_;
    std::vector<ColliderShape> shapes_;
    std::vector<Vec2> points_;
    std::vector<SDL_FPoint> screen_;
};

}  // namespace deeplight
