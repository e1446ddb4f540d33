/*
 * Gives each test its own engine with an empty scene already open and advances it by whole frames.
 */
#include "support/SceneFixture.h"

#include <cmath>

namespace deeplight::test {

SceneFixture::SceneFixture() {
    EngineConfig config;
    config.echoLog = false;
    engine_ = std::make_unique<Engine>(config);
    engine_->scenes().registerScene("test", [](Scene&, std::string&) { return true; });
    engine_->scenes().openNow("test");
}

SceneFixture::~SceneFixture() = default;

void SceneFixture::step(int frames, float frameSec) {
    for (int i = 0; i < frames; ++i) engine_->advanceFrame(frameSec);
}

void SceneFixture::runSeconds(double seconds, float frameSec) {
    // Rounds up: 0.04 s at 1/60 is 2.4, so 3 frames; the small subtraction stops a quotient barely
    // over a whole number from adding one.
    const int frames = static_cast<int>(std::ceil(seconds / frameSec - 1e-6));
    step(frames, frameSec);
}

}  // namespace deeplight::test
