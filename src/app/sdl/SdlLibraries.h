#pragma once
// SDL, SDL_image and SDL_ttf started for the lifetime of a front end.
// Declare it before everything that holds their objects, so it ends last.
#include <SDL_stdinc.h>

#include <string>

namespace deeplight {

class SdlLibraries {
public:
    SdlLibraries() = default;
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

    /// Starts SDL's parts in `sdlFlags` (0 for none: off-screen drawing
    /// needs no display), PNG pictures and fonts; false with a message.
    bool start(Uint32 sdlFlags, std::string& error);

private:
    bool sdl_ = false;
    bool image_ = false;
    bool ttf_ = false;
};

}  // namespace deeplight
