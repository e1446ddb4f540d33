#pragma once
// Draws one frame of the game into the renderer's current target (the
// window's picture, or an off-screen one): the world through every camera in
// depth order, the camera passes, the F3 debug view, then the canvases and
// full-screen overlays, then the touch controls.
#include <SDL_render.h>

#include <functional>
#include <string>
#include <vector>

#include "app/sdl/DebugDrawer.h"
#include "app/sdl/FrameCopies.h"
#include "app/sdl/SpriteStore.h"
#include "app/sdl/TextRenderer.h"
#include "app/sdl/UiDrawer.h"
#include "app/sdl/WorldDrawer.h"
#include "platform/render/DrawList.h"
#include "platform/render/SortingLayers.h"

namespace deeplight {

class Engine;
class TileLayerRenderer;
class TouchControls;

class FrameDrawer {
public:
    using LogSink = std::function<void(const std::string&)>;

    struct Options {
        float alpha = 1.0f;                     ///< interpolation between the last two physics steps
        bool debugView = false;                 ///< colliders and rays (F3)
        const TouchControls* touch = nullptr;   ///< drawn when shown
    };
    /// What the last frame drew.
    struct Stats {
        int sprites = 0;
        int geometryCalls = 0;
        int triangles = 0;
        int frameCopies = 0;  ///< copies of the image taken for camera passes
    };

    FrameDrawer(SDL_Renderer* renderer, const std::string& contentDir, FontSet& fonts, LogSink log);
    void draw(Engine& engine, const Options& options);
    const Stats& stats() const { return stats_; }
    SpriteStore& sprites() { return sprites_; }
    TextRenderer& text() { return text_; }
    /// The copies of the image that camera passes draw over ("_MainRender").
    const FrameCopies& frameCopies() const { return copies_; }
    /// Size in pixels of what the renderer draws into now.
    Vec2 targetSize() const;

private:
    void gatherTiles(Engine& engine);
    void clear(const Color& background);
    /// Copies the image so far for a camera pass; the water samples it while its keyword is on.
    void copyImage(const std::string& name, Vec2 screen, double timeSec);

    SDL_Renderer* renderer_;
    SpriteStore sprites_;
    TextRenderer text_;
    WorldDrawer world_;
    UiDrawer ui_;
    DebugDrawer debug_;
    FrameCopies copies_;
    DrawList list_;
    SortingLayers layers_;
    std::vector<const TileLayerRenderer*> tiles_;
    Stats stats_;
};

}  // namespace deeplight
