#pragma once
// Saving what a renderer shows as a PNG.
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace deeplight {

class Screenshot {
public:
    /// The pixels of the renderer's current target, as a new ARGB8888
    /// surface (the caller frees it), or nullptr.
    static SDL_Surface* capture(SDL_Renderer* renderer);
    /// Captures and writes a PNG (its folder is made); false with a message.
    static bool save(SDL_Renderer* renderer, const std::string& file, std::string& error);
};

}  // namespace deeplight
