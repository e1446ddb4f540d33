/*
 * Draws each frame at a fixed logical size into a texture, then scales that into the window with
 * black bars where the shapes differ. beginFrame() must come before any drawing, since present()
 * leaves the renderer pointed at the window. The same letterbox() places the picture and maps
 * events back, so a click lands on what is seen under it.
 */
#include "app/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

namespace deeplight {

// Reverse order of creation: the texture belongs to the renderer and the renderer to the window.
// After a failed open() some are null.
SdlWindow::~SdlWindow() {
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Largest rectangle of the picture's shape that fits, centred. For a 16:9 picture, a 1920x1200
// window gives 1920x1080 at y 60. An exact match takes the second branch and has no bars.
LetterboxRect SdlWindow::letterbox(int windowW, int windowH) {
    if (windowW <= 0 || windowH <= 0) return {};
    // Compare in integers: w/h against 16/9 without rounding drift.
    const long wide = static_cast<long>(windowW) * kLogicalHeight;
    const long tall = static_cast<long>(windowH) * kLogicalWidth;
    LetterboxRect r;
    if (wide > tall) {  // bars left and right
        r.h = windowH;
        r.w = static_cast<int>(tall / kLogicalHeight);
    } else {            // bars above and below
        r.w = windowW;
        r.h = static_cast<int>(wide / kLogicalWidth);
    }
    // Halves round down, so an odd spare pixel goes to the right or lower bar.
    r.x = (windowW - r.w) / 2;
    r.y = (windowH - r.h) / 2;
    return r;
}

bool SdlWindow::open(const Config& config, std::string& error) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Kept even when opening in full screen, so that leaving it has a size to go back to.
    windowedW_ = config.width;
    windowedH_ = config.height;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    // The software fallback is asked for without vsync; both tries need render targets for the
    // frame texture.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kLogicalWidth,
                                kLogicalHeight);
    if (!target_) {
        error = std::string("cannot make the frame picture: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);  // the scaled copy to the window
    return true;
}

void SdlWindow::beginFrame() { SDL_SetRenderTarget(renderer_, target_); }

void SdlWindow::present() {
    composite();
    SDL_RenderPresent(renderer_);
}

void SdlWindow::composite() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing the whole window to black is what paints the bars.
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    outputSize(w, h);
    const LetterboxRect box = letterbox(w, h);
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, target_, nullptr, &dst);
}

bool SdlWindow::setFullscreen(bool on) {
    if (!window_) return false;
    // Saved only on the way in from a window; when already full screen this would overwrite the
    // old size with the desktop's.
    if (on && !isFullscreen()) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on && windowedW_ > 0 && windowedH_ > 0) {
        // Without a window manager nobody gives the window its old size back:
        // it would keep the desktop's size and show a cropped picture.
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Read back from SDL, as the change may have been refused.
    return isFullscreen();
}

void SdlWindow::setVsync(bool on) {
    if (renderer_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

void SdlWindow::setWindowedSize(int w, int h) {
    windowedW_ = w;
    windowedH_ = h;
    // In full screen the size is only stored; setFullscreen(false) applies it later.
    if (!window_ || isFullscreen()) return;
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool SdlWindow::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::setCursorVisible(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

void SdlWindow::outputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

// Say an 800x600 window has a 1600x1200 drawable and a 16:9 picture: the box is 1600x900 at y 150,
// so window y 75 becomes pixel 150 and logical y 0. Over the bars the result is false but lx and
// ly are still written; with an empty window or drawable they stay untouched.
bool SdlWindow::windowToLogical(int wx, int wy, float& lx, float& ly) const {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    outputSize(outW, outH);
    if (winW <= 0 || winH <= 0) return false;
    // Events come in window points; the drawable may be larger (high DPI).
    const float px = static_cast<float>(wx) * outW / winW;
    const float py = static_cast<float>(wy) * outH / winH;
    const LetterboxRect box = letterbox(outW, outH);
    if (box.w <= 0 || box.h <= 0) return false;
    lx = (px - box.x) * kLogicalWidth / box.w;
    ly = (py - box.y) * kLogicalHeight / box.h;
    return lx >= 0 && ly >= 0 && lx < kLogicalWidth && ly < kLogicalHeight;
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

}  // namespace deeplight
