#pragma once
// How a screen-space canvas of a reference resolution fits the real screen.
// Canvas units are reference pixels with the origin at the bottom left and
// y up; screen pixels have the origin at the top left and y down.
#include "platform/Math.h"

namespace deeplight {

/// The canvas the game's UI is laid out for.
inline constexpr Vec2 kReferenceResolution{1920.0f, 1080.0f};
/// 0 keeps the reference width on screen, 1 the reference height; the game
/// keeps the height so that wider screens show more at the sides.
inline constexpr float kDefaultMatchHeight = 1.0f;

/// Screen pixels per canvas unit.
float canvasScale(Vec2 screenSize, Vec2 reference = kReferenceResolution, float matchHeight = kDefaultMatchHeight);
/// The whole screen's size in canvas units.
Vec2 canvasSize(Vec2 screenSize, Vec2 reference = kReferenceResolution, float matchHeight = kDefaultMatchHeight);
Vec2 screenToCanvas(Vec2 screenPx, Vec2 screenSize, Vec2 reference = kReferenceResolution,
                    float matchHeight = kDefaultMatchHeight);
Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenSize, Vec2 reference = kReferenceResolution,
                    float matchHeight = kDefaultMatchHeight);

}  // namespace deeplight
