/*
 * Compares the x position between physics steps and mirrors the object through the sign of its
 * horizontal scale.
 */
#include "enemies/FacingTravel.h"
#include "platform/ComponentRegistry.h"

#include <cmath>

namespace deeplight {

namespace {
constexpr float kStillBelow = 1e-4f;  ///< a sideways move shorter than this, units, turns nothing
}

// Without this, the first step would measure its move from x = 0.
void FacingTravel::start() { lastX_ = transform().position().x; }

void FacingTravel::physicsStep() {
    const float x = transform().position().x;
    const float moved = x - lastX_;
    lastX_ = x;
    if (std::fabs(moved) < kStillBelow) return;
    const bool right = moved > 0.0f;
    Vec3 s = transform().localScale();
    // The absolute value keeps the size: a left-drawn picture at scale 2 moving right gets -2.
    s.x = (right == facesRightAtPositiveScale ? 1.0f : -1.0f) * std::fabs(s.x);
    transform().setLocalScale(s);
}

void FacingTravel::describe(TypeBuilder<FacingTravel>& t) {
    t.field("facesRightAtPositiveScale", &FacingTravel::facesRightAtPositiveScale);
}

}  // namespace deeplight
