#pragma once
// The F3 debug view over the world: every collider's outline (solid ones
// green, triggers yellow, switched-off ones not at all) and the rays cast
// in the last few physics steps (red up to where they hit, with a cross
// there; grey where they missed).
#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/ColliderShape.h"

namespace deeplight {

class Camera;
class Scene;

class DebugDrawer {
public:
    static constexpr int kCircleSegments = 24;
    /// Rays cast in this many physics steps up to the last are drawn
    /// (a tenth of a second: what is cast every step shows steadily).
    static constexpr std::uint64_t kRaySteps = 5;

    explicit DebugDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
    /// Outlines of the scene's colliders and its recent rays as `camera` sees them.
    void draw(const Scene& scene, const Camera& camera, Vec2 screenSize);

private:
    void drawColliders(const Scene& scene, const Camera& camera, Vec2 screenSize);
    void drawRays(const Scene& scene, const Camera& camera, Vec2 screenSize);
    void line(Vec2 from, Vec2 to, const Camera& camera, Vec2 screenSize);
    void outline(const std::vector<Vec2>& worldPoints, const Camera& camera, Vec2 screenSize);

    SDL_Renderer* renderer_;
    std::vector<ColliderShape> shapes_;
    std::vector<Vec2> points_;
    std::vector<SDL_FPoint> screen_;
};

}  // namespace deeplight
