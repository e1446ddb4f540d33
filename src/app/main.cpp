// Headless start of the game until the window lands: runs the engine for a
// number of frames on the virtual clock.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Engine.h"

int main(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "deeplight: unknown argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    deeplight::Engine engine;
    for (int f = 0; f < frames; ++f) engine.advanceFrame(1.0f / 60.0f);
    return 0;
}
