#pragma once
// A picture drawn without any display: SDL's software renderer on a memory
// surface of the logical size. Headless runs use it for screenshots, tests for
// pixel checks.
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace deeplight {

class OffscreenFrame {
public:
    OffscreenFrame() = default;
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;
    ~OffscreenFrame();

    /// Makes a `width` x `height` picture; false with a message.
    bool open(int width, int height, std::string& error);
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace deeplight
