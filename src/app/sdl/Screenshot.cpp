#include "app/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace deeplight {

SDL_Surface* Screenshot::capture(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (target) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return nullptr;
    // The logical size and viewport must not crop what is read back.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    const SDL_Rect all{0, 0, w, h};
    const int rc = SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    SDL_RenderSetViewport(renderer, &viewport);
    if (rc != 0) {
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool Screenshot::save(SDL_Renderer* renderer, const std::string& file, std::string& error) {
    SDL_Surface* shot = capture(renderer);
    if (!shot) {
        error = std::string("cannot read the picture back: ") + SDL_GetError();
        return false;
    }
    std::error_code ec;
    const auto folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const bool ok = IMG_SavePNG(shot, file.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
    return ok;
}

}  // namespace deeplight
