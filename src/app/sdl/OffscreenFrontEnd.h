#pragma once
// Headless with pictures: no window, no sound, no devices, a virtual clock of
// fixed frames, and SDL's software renderer drawing into memory when a
// screenshot is due. Needs no display at all.
#include "app/FrontEnd.h"
#include "app/sdl/FontSet.h"
#include "app/sdl/FrameDrawer.h"
#include "app/sdl/OverlayDrawer.h"
#include "app/sdl/OffscreenFrame.h"
#include "app/sdl/SdlLibraries.h"

#include <memory>

namespace deeplight {

class OffscreenFrontEnd : public FrontEnd {
public:
    static constexpr float kFrameSec = 1.0f / 60.0f;  ///< the virtual clock's frame

    /// `width` x `height` picture; the game's is 1920x1080.
    explicit OffscreenFrontEnd(int width = 1920, int height = 1080) : width_(width), height_(height) {}

    bool start(Engine& engine, const AppOptions& options, std::string& error) override;
    void pollEvents(Engine&, bool) override {}
    float frameDeltaSec() override { return kFrameSec; }
    bool drawsEveryFrame() const override { return false; }
    void draw(Engine& engine, const TouchControls& touch) override;
    bool saveScreenshot(const std::string& file, std::string& error) override;
    void present() override {}
    bool closeRequested() const override { return false; }

    SDL_Renderer* renderer() const { return frame_.renderer(); }
    SDL_Surface* surface() const { return frame_.surface(); }
    FrameDrawer* drawer() { return drawer_.get(); }
    FontSet& fonts() { return fonts_; }

private:
    int width_, height_;
    SdlLibraries libraries_;
    FontSet fonts_;
    OffscreenFrame frame_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::unique_ptr<OverlayDrawer> overlays_;  // over the drawer's frame
    bool debugView_ = false;
};

}  // namespace deeplight
