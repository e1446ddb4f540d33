/*
 * Pairs a memory surface with a software renderer that draws into it, and owns both until
 * destruction.
 */
#include "app/sdl/OffscreenFrame.h"

#include <SDL.h>

namespace deeplight {

OffscreenFrame::~OffscreenFrame() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenFrame::open(int width, int height, std::string& error) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Covers both failures: without a surface, no renderer was tried.
    if (!renderer_) {
        error = std::string("cannot make an off-screen picture: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace deeplight
