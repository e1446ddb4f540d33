/*
 * Converts between screen pixels and canvas units through one uniform scale. The size and both
 * point conversions take it from canvasScale, so they agree only when given the same reference and
 * match value.
 */
#include "platform/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace deeplight {

float canvasScale(Vec2 screenSize, Vec2 reference, float matchHeight) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric.
    const float t = std::clamp(matchHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    // On a 3840x1080 screen against 1920x1080 the logs are 1 and 0, so a match of 0 gives 2, 1
    // gives 1 and 0.5 about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

Vec2 canvasSize(Vec2 screenSize, Vec2 reference, float matchHeight) {
    return screenSize / canvasScale(screenSize, reference, matchHeight);
}

Vec2 screenToCanvas(Vec2 screenPx, Vec2 screenSize, Vec2 reference, float matchHeight) {
    const float s = canvasScale(screenSize, reference, matchHeight);
    return {screenPx.x / s, (screenSize.y - screenPx.y) / s};
}

Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenSize, Vec2 reference, float matchHeight) {
    const float s = canvasScale(screenSize, reference, matchHeight);
    return {canvasPoint.x * s, screenSize.y - canvasPoint.y * s};
}

}  // namespace deeplight
