/*
 * Maps between world and screen through normalized coordinates from -1 to 1, and finds the cameras
 * of a scene. Both mappings take their view size from halfExtents(), so they stay inverse to each
 * other.
 */
#include "platform/render/Camera.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>

#include "platform/Scene.h"

namespace deeplight {

void Camera::setLayerDrawn(int layer, bool drawn) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are ignored.
    if (layer < 0 || layer >= 32) return;
    const std::uint32_t bit = 1u << layer;
    cullingMask = drawn ? (cullingMask | bit) : (cullingMask & ~bit);
}

Vec2 Camera::halfExtents(Vec2 screenSize) const {
    // A screen without height would divide by zero; it counts as square.
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    return {orthographicSize * aspect, orthographicSize};
}

Vec2 Camera::worldToScreen(Vec3 world, Vec2 screenSize) const {
    const Vec3 eye = transform().position();
    const Vec2 half = halfExtents(screenSize);
    if (half.x <= 0.0f || half.y <= 0.0f) return screenSize * 0.5f;
    const Vec2 ndc{(world.x - eye.x) / half.x, (world.y - eye.y) / half.y};  // -1..1, y up
    // On a 200 x 100 screen with orthographicSize 5, half is (10, 5). A point 5 right of and 2.5
    // above the eye has ndc (0.5, 0.5) and lands on pixel (150, 25); y flips because pixels count
    // downwards.
    return {(ndc.x + 1.0f) * 0.5f * screenSize.x, (1.0f - ndc.y) * 0.5f * screenSize.y};
}

Vec2 Camera::screenToWorld(Vec2 screenPx, Vec2 screenSize) const {
    const Vec3 eye = transform().position();
    const Vec2 half = halfExtents(screenSize);
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return {eye.x, eye.y};
    const Vec2 ndc{screenPx.x / screenSize.x * 2.0f - 1.0f, 1.0f - screenPx.y / screenSize.y * 2.0f};
    return {eye.x + ndc.x * half.x, eye.y + ndc.y * half.y};
}

Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    for (Component* c : scene.components()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (!cam || !cam->isActiveAndEnabled()) continue;
        if (cam->object().compareTag(kMainCameraTag)) return cam;
        // Remembered rather than returned, because a tagged camera may still follow.
        if (!first) first = cam;
    }
    return first;
}

void Camera::collect(const Scene& scene, std::vector<Camera*>& out) {
    out.clear();
    for (Component* c : scene.components()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (cam && cam->isActiveAndEnabled()) out.push_back(cam);
    }
    // Stable, so cameras of equal depth keep scene order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("renderToTexture", &Camera::renderToTexture)
        .field("depthTexture", &Camera::depthTexture);
}

}  // namespace deeplight
