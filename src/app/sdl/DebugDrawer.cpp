#include "app/sdl/DebugDrawer.h"

#include <SDL.h>

#include <cmath>

#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Pose2D.h"
#include "platform/render/Camera.h"

namespace deeplight {

void DebugDrawer::outline(const std::vector<Vec2>& world, const Camera& camera, Vec2 screenSize) {
    screen_.clear();
    for (const Vec2& p : world) {
        const Vec2 s = camera.worldToScreen({p.x, p.y, 0.0f}, screenSize);
        screen_.push_back({s.x, s.y});
    }
    if (!screen_.empty()) screen_.push_back(screen_.front());
    SDL_RenderDrawLinesF(renderer_, screen_.data(), static_cast<int>(screen_.size()));
}

void DebugDrawer::draw(const Scene& scene, const Camera& camera, Vec2 screenSize) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (Component* c : scene.components()) {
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
