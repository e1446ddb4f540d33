/*
 * Keeps named textures holding the picture as it stood when take() was called. take() finds or
 * adds the entry, lets fit() provide a matching texture, fills it by drawing or by reading pixels,
 * and only then marks it current. newImage() clears those marks but keeps the textures for reuse,
 * so find() can hide a stale picture without freeing it.
 */
#include "app/sdl/FrameCopies.h"

#include <SDL.h>

#include <algorithm>

namespace deeplight {

// The renderer must still exist here, because SDL_DestroyRenderer frees its textures itself.
FrameCopies::~FrameCopies() {
    for (Copy& c : copies_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

void FrameCopies::newImage() {
    for (Copy& c : copies_) c.current = false;
}

SDL_Texture* FrameCopies::find(std::string_view name) const {
    for (const Copy& c : copies_)
        if (c.current && c.name == name) return c.texture;
    return nullptr;
}

// Gives the copy a texture of this size and kind, with no promise about its contents. After a
// failed creation the texture is null, so the first test fails and the next take() tries again.
bool FrameCopies::fit(Copy& copy, int width, int height, bool fromTarget) {
    if (copy.texture && copy.width == width && copy.height == height && copy.fromTarget == fromTarget) return true;
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    // Drawing into a target keeps the copy on the graphics card (the window's
    // picture is a texture); the software picture of headless runs is read
    // into a streaming texture instead, which costs one pass over the pixels.
    const int access = fromTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING;
    copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    copy.width = width, copy.height = height, copy.fromTarget = fromTarget;
    if (!copy.texture) return false;
    ++texturesMade_;
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);  // what is drawn from it replaces, it does not blend
    return true;
}

SDL_Texture* FrameCopies::take(std::string_view name, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto it = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) { return c.name == name; });
    if (it == copies_.end()) {
        copies_.push_back(Copy{std::string(name)});
        it = copies_.end() - 1;
    }
    // Bound only after the push_back, which may move the entries and would leave an earlier
    // reference dangling.
    Copy& copy = *it;
    // Cleared up front so that whichever step fails below, find() does not offer the old picture.
    copy.current = false;
    SDL_Texture* frame = SDL_GetRenderTarget(renderer_);
    if (!fit(copy, width, height, frame != nullptr)) return nullptr;
    if (frame) {
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(frame, &mode);
        // Blending would mix the frame with the copy's previous contents; without it the pixels
        // and their alpha are carried over exactly. The mode belongs to the frame texture, so it
        // is put back below.
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        const bool copied = SDL_SetRenderTarget(renderer_, copy.texture) == 0 &&
                            SDL_RenderCopy(renderer_, frame, nullptr, nullptr) == 0;
        // Restored before the result is checked, so a failed copy also leaves the caller's target
        // in place.
        SDL_SetRenderTarget(renderer_, frame);
        SDL_SetTextureBlendMode(frame, mode);
        if (!copied) return nullptr;
    }
    else {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(copy.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
        const bool copied = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
        SDL_UnlockTexture(copy.texture);
        if (!copied) return nullptr;
    }
    copy.current = true;
    return copy.texture;
}

}  // namespace deeplight
