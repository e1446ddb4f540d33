/*
 * Draws collider outlines and recent rays over the scene. draw() sets blending, then draws the
 * colliders first so that rays lie on top; each world point goes through the camera to pixels
 * before SDL gets it. The vectors for shapes, points and screen points are members cleared before
 * each use, so their memory is reused and nothing is left over from the shape before.
 */
#include "app/sdl/DebugDrawer.h"

#include <SDL.h>

#include <cmath>

#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Pose2D.h"
#include "platform/render/Camera.h"

namespace deeplight {

void DebugDrawer::outline(const std::vector<Vec2>& world, const Camera& camera, Vec2 screenSize) {
    screen_.clear();
    for (const Vec2& p : world) {
        const Vec2 s = camera.worldToScreen({p.x, p.y, 0.0f}, screenSize);
        screen_.push_back({s.x, s.y});
    }
    // The first point is repeated to close the loop, since SDL joins only consecutive points: 24
    // circle points become 25.
    if (!screen_.empty()) screen_.push_back(screen_.front());
    SDL_RenderDrawLinesF(renderer_, screen_.data(), static_cast<int>(screen_.size()));
}

void DebugDrawer::line(Vec2 from, Vec2 to, const Camera& camera, Vec2 screenSize) {
    const Vec2 a = camera.worldToScreen({from.x, from.y, 0.0f}, screenSize);
    const Vec2 b = camera.worldToScreen({to.x, to.y, 0.0f}, screenSize);
    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

void DebugDrawer::draw(const Scene& scene, const Camera& camera, Vec2 screenSize) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawColliders(scene, camera, screenSize);
    drawRays(scene, camera, screenSize);
}

void DebugDrawer::drawRays(const Scene& scene, const Camera& camera, Vec2 screenSize) {
    const PhysicsWorld& world = scene.physics();
    const RayLog& rays = world.recentRays();
    // The count is unsigned, so the test keeps an early step from wrapping: at step 3 this is 0,
    // at step 100 it is 95 and older rays are skipped.
    const std::uint64_t since = world.stepCount() > kRaySteps ? world.stepCount() - kRaySteps : 0;
    // A small cross marks where a ray met something; its size is in pixels.
    constexpr float kCrossPx = 5.0f;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const RayTrace& r = rays[i];
        if (r.step < since) continue;
        if (!r.hit) {
            SDL_SetRenderDrawColor(renderer_, 170, 170, 170, 200);
            line(r.origin, r.end, camera, screenSize);
            continue;
        }
        SDL_SetRenderDrawColor(renderer_, 255, 40, 40, 240);
        line(r.origin, r.hitPoint, camera, screenSize);
        // Projected first and widened afterwards, so the cross keeps its size at any zoom.
        const Vec2 p = camera.worldToScreen({r.hitPoint.x, r.hitPoint.y, 0.0f}, screenSize);
        SDL_RenderDrawLineF(renderer_, p.x - kCrossPx, p.y - kCrossPx, p.x + kCrossPx, p.y + kCrossPx);
        SDL_RenderDrawLineF(renderer_, p.x - kCrossPx, p.y + kCrossPx, p.x + kCrossPx, p.y - kCrossPx);
    }
}

void DebugDrawer::drawColliders(const Scene& scene, const Camera& camera, Vec2 screenSize) {
    for (Component* c : scene.components()) {
        // Components of other kinds give null here and are passed over.
        const auto* collider = dynamic_cast<const Collider*>(c);
        if (!collider || !collider->isActiveAndEnabled()) continue;
        if (collider->isTrigger()) SDL_SetRenderDrawColor(renderer_, 255, 220, 0, 230);
        else SDL_SetRenderDrawColor(renderer_, 0, 255, 80, 230);
        const Affine2D map = Affine2D::of(collider->transform());
        shapes_.clear();
        collider->shapes(shapes_);
        for (const ColliderShape& s : shapes_) {
            points_.clear();
            if (s.kind == ColliderShape::Kind::Circle) {
                for (int i = 0; i < kCircleSegments; ++i) {
                    const float a = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
                    // The circle is mapped point by point, so a collider stretched by its
                    // transform shows as an ellipse.
                    points_.push_back(map.apply(s.center + s.radius * Vec2{std::cos(a), std::sin(a)}));
                }
            } else {
                for (int i = 0; i < s.count; ++i) points_.push_back(map.apply(s.points[i]));
            }
            outline(points_, camera, screenSize);
        }
    }
}

}  // namespace deeplight
