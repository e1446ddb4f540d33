#pragma once
// Named copies of the picture drawn so far, for camera passes that draw over
// a copy of the frame (the water samples "_MainRender" through its mesh).
// A copy keeps its texture from frame to frame and is made again only when
// the picture's size changes, so a steady frame creates no texture.
#include <SDL_render.h>

#include <string>
#include <string_view>
#include <vector>

namespace deeplight {

class FrameCopies {
public:
    explicit FrameCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    FrameCopies(const FrameCopies&) = delete;
    FrameCopies& operator=(const FrameCopies&) = delete;
    ~FrameCopies();

    /// Forgets which copies were taken (at the start of each camera's
    /// drawing): find() answers only copies of the image being drawn now.
    void newImage();
    /// Copies what the renderer's current target holds (`width` x `height`
    /// pixels) into the copy called `name` and returns its texture, or
    /// nullptr when the renderer cannot copy. The current target is the
    /// current target again afterwards.
    SDL_Texture* take(std::string_view name, int width, int height);
    /// The copy called `name` taken since newImage(), else nullptr.
    SDL_Texture* find(std::string_view name) const;
    /// Textures made so far (a steady frame adds none).
    int texturesMade() const { return texturesMade_; }

private:
    struct Copy {
        std::string name;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool fromTarget = false;  // a render target (filled by drawing) or a streaming texture (filled by reading)
        bool current = false;     // taken since newImage()
    };
    bool fit(Copy& copy, int width, int height, bool fromTarget);

    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
    int texturesMade_ = 0;
};

}  // namespace deeplight
