#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace deeplight {

void Clock::beginFrame(float realDeltaSec) {
    realDelta_ = std::clamp(realDeltaSec, 0.0f, kMaxFrameSec);
    scaledDelta_ = realDelta_ * timeScale_;
    realTime_ += realDelta_;
    gameTime_ += scaledDelta_;
    ++frameCount_;
}

int Clock::takePhysicsSteps() {
    accumulator_ += scaledDelta_;
    // A tiny tolerance keeps 0.02 s frames from alternating 0 and 2 steps.
    constexpr float kTolerance = 1e-5f;
    int steps = static_cast<int>(std::floor((accumulator_ + kTolerance) / kPhysicsStepSec));
    if (steps > kMaxStepsPerFrame) {
        // Drop what cannot be caught up instead of spiralling.
        steps = kMaxStepsPerFrame;
        accumulator_ = 0.0f;
    } else {
        accumulator_ = std::max(0.0f, accumulator_ - steps * kPhysicsStepSec);
    }
    return steps;
}

void Clock::beginPhysicsStep() {
    inPhysicsStep_ = true;
    physicsTime_ += kPhysicsStepSec;
}

void Clock::endPhysicsStep() { inPhysicsStep_ = false; }

}  // namespace deeplight
