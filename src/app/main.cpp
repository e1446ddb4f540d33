// Deeplight: reads the command line, picks the front end (a window, or
// headless), declares the game's components and runs the game.
#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/HeadlessFrontEnd.h"
#include "game/GameTypes.h"
#if DEEPLIGHT_HAVE_SDL
#include "app/sdl/OffscreenFrontEnd.h"
#include "app/sdl/SdlFrontEnd.h"
#endif

namespace {

// With SDL built in, headless runs get the offscreen front end and others the SDL one; without it
// each run gets HeadlessFrontEnd, whatever the options say.
std::unique_ptr<deeplight::FrontEnd> makeFrontEnd(const deeplight::AppOptions& options) {
#if DEEPLIGHT_HAVE_SDL
    if (options.headless) return std::make_unique<deeplight::OffscreenFrontEnd>();
    return std::make_unique<deeplight::SdlFrontEnd>();
#else
    (void)options;
    return std::make_unique<deeplight::HeadlessFrontEnd>();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    deeplight::AppOptions options;
    std::string error;
    if (!deeplight::CommandLine::parse(argc, argv, options, error)) {
        // Errors go to stderr and help to stdout, and both leave before a front end is made.
        std::fprintf(stderr, "deeplight: %s\n", error.c_str());
        return deeplight::GameRunner::kExitUsage;
    }
    if (options.help) {
        std::fputs(deeplight::CommandLine::usageText(argv[0]).c_str(), stdout);
        return deeplight::GameRunner::kExitOk;
    }
#if !DEEPLIGHT_HAVE_SDL
    if (!options.headless) std::fprintf(stderr, "deeplight: built without SDL2: running headless\n");
    // Set before the runner is built, so its options agree with the front end chosen.
    options.headless = true;
#endif
    // Declared before the runner, which is given *frontEnd: locals are destroyed in reverse order,
    // so the front end outlives the runner.
    const auto frontEnd = makeFrontEnd(options);
    deeplight::GameRunner runner(options, *frontEnd, deeplight::registerGameTypes);
    return runner.run();
}
