/*
 * Setup for the drawing benchmarks: those with a window call readyForWindow first and return if it
 * is false, then build the engine and start the front end with fullHdWindow's options.
 */
#include "DrawBench.h"

#include <cstdlib>
#include <utility>

namespace deeplight::bench {

std::unique_ptr<Engine> makeBenchEngine(SceneManager::SceneBuilder builder) {
    EngineConfig config;
    config.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
    config.echoLog = false;
    auto engine = std::make_unique<Engine>(config);
    engine->scenes().registerScene("bench", std::move(builder));
    // Opened before returning, since callers such as runWaterPass use activeScene() at once.
    engine->scenes().openNow("bench");
    return engine;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

bool readyForWindow(benchmark::State& state) {
    // Either variable is enough, and one set to an empty string still counts.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return false;
    }
    // The 1 replaces any driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

AppOptions fullHdWindow() {
    AppOptions o;
    o.windowMode = WindowMode::Windowed;
    o.windowWidth = 1920;
    o.windowHeight = 1080;
    o.vsync = false;
    return o;
}

}  // namespace deeplight::bench
