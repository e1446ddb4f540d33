#pragma once
// The one game clock: game time (scaled), real time (unscaled), the fixed
// physics step and the time scale. The front end feeds it measured frame
// times; tests and headless runs feed a fixed frame time, so the same input
// always gives the same result.
#include <cstdint>

namespace deeplight {

class Clock {
public:
    static constexpr float kPhysicsStepSec = 0.02f;   ///< 50 physics steps a second
    static constexpr int kMaxStepsPerFrame = 8;       ///< a long frame catches up at most this far
    static constexpr float kMaxFrameSec = 0.25f;      ///< longer frames (a hitch, a debugger) are cut

    /// Game time in seconds; inside a physics step, the time of that step.
    double time() const { return inPhysicsStep_ ? physicsTime_ : gameTime_; }
    /// Scaled time of this frame; inside a physics step, the step time.
    float deltaTime() const { return inPhysicsStep_ ? kPhysicsStepSec : scaledDelta_; }
    /// Time of this frame, ignoring the time scale.
    float unscaledDeltaTime() const { return realDelta_; }
    /// Seconds since the clock started, ignoring the time scale.
    double realTime() const { return realTime_; }
    /// 1 runs normally, 0 pauses game time and physics.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float physicsStepSec() const { return kPhysicsStepSec; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }
    /// Fraction of a physics step built up since the last step, in [0, 1):
    /// drawing interpolates body poses by it.
    float interpolationAlpha() const { return accumulator_ / kPhysicsStepSec; }

    // Driven by the engine.
    void beginFrame(float realDeltaSec);
    /// How many physics steps this frame runs (0 to kMaxStepsPerFrame).
    int takePhysicsSteps();
    void beginPhysicsStep();
    void endPhysicsStep();

private:
    double gameTime_ = 0.0;
    double physicsTime_ = 0.0;
    double realTime_ = 0.0;
    float scaledDelta_ = 0.0f;
    float realDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    float accumulator_ = 0.0f;
    std::uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace deeplight
