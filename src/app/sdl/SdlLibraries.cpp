/*
 * Starts SDL, SDL_image and SDL_ttf in that order and, on destruction, quits in reverse only those
 * that started.
 */
#include "app/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace deeplight {

SdlLibraries::~SdlLibraries() {
    if (ttf_) TTF_Quit();
    if (image_) IMG_Quit();
    if (sdl_) SDL_Quit();
}

bool SdlLibraries::start(Uint32 sdlFlags, std::string& error) {
    // The game's own handlers end the run in order (app/StopSignals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(sdlFlags) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Noted at once after each success, so a later failure still gets cleaned up: if PNG support
    // fails, the destructor calls SDL_Quit() alone.
    sdl_ = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error = std::string("cannot start SDL_image for PNG: ") + IMG_GetError();
        return false;
    }
    image_ = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttf_ = true;
    return true;
}

}  // namespace deeplight
