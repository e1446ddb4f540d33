#include "app/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace deeplight {
namespace {

/// A half-written picture is no picture: it goes, unless the name is not an
/// ordinary file (a device such as /dev/full stays what it is).
void removeUnfinished(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) std::filesystem::remove(file, ec);
}

}  // namespace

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
    // The file is closed here, not by SDL_image: a full disk often shows only
    // when the last buffered bytes are written, and IMG_SavePNG ignores that.
    SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
    bool ok = out != nullptr && IMG_SavePNG_RW(shot, out, 0) == 0;
    if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
    if (out != nullptr && SDL_RWclose(out) != 0 && ok) {
        error = "cannot write " + file + ": " + SDL_GetError();
        ok = false;
    }
    SDL_FreeSurface(shot);
    if (!ok) removeUnfinished(file);
    return ok;
}

}  // namespace deeplight
