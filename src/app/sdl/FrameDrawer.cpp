/*
 * Turns the engine's current state into one finished picture. draw() collects the cameras,
 * renderers and tile layers, clears the target once, then draws each camera's world followed by
 * its passes, and puts the debug view, canvases and touch controls on top. World geometry is
 * batched, so the batch must be flushed before anything reads the picture or draws to the renderer
 * directly. The statistics are rebuilt in each draw() and describe that frame alone.
 */
#include "app/sdl/FrameDrawer.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/content/TileLayerRenderer.h"
#include "platform/render/Camera.h"
#include "water/WaterEffect.h"
#include "water/WaterRenderGlobals.h"

namespace deeplight {
namespace {

/// The world's bands, back to front.
SortingLayers defaultSortingLayers() { return SortingLayers({"Background", "Default", "Foreground", "Effects"}); }

bool isDrawn(const Component& c) { return c.isActiveAndEnabled() && !c.object().isBeingRemoved(); }

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, const std::string& contentDir, FontSet& fonts, LogSink log)
    : renderer_(renderer),
      sprites_(renderer, contentDir, std::move(log)),
      text_(renderer, fonts),
      world_(renderer, sprites_),
      ui_(renderer, sprites_, text_),
      debug_(renderer),
      copies_(renderer),
      layers_(defaultSortingLayers()) {}

Vec2 FrameDrawer::targetSize() const {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Rebuilt for each frame because the list holds plain pointers, which must not outlive the
// components they point to.
void FrameDrawer::gatherTiles(Engine& engine) {
    tiles_.clear();
    const auto add = [&](const Scene& scene) {
        for (Component* c : scene.components())
            if (auto* t = dynamic_cast<const TileLayerRenderer*>(c); t && isDrawn(*t)) tiles_.push_back(t);
    };
    add(engine.scenes().persistent());
    if (const Scene* s = engine.activeScene()) add(*s);
}

void FrameDrawer::clear(const Color& background) {
    const SDL_Color c = toSdlColor(background);
    // Alpha is forced to 255, so the picture starts opaque even if the camera's background colour
    // is translucent.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void FrameDrawer::copyImage(const std::string& name, Vec2 screen, double timeSec) {
    world_.flush();  // the copy holds everything drawn so far
    SDL_Texture* copy = copies_.take(name, static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (copy) ++stats_.frameCopies;
    // A null copy is handed on as well, so after a failed take() the water is not left with an
    // earlier texture.
    if (name == WaterEffect::kFrameCopyName && WaterRenderGlobals::global().keywordOn(WaterEffect::kKeyword))
        world_.water().setFrameCopy(copy, screen, timeSec);
}

void FrameDrawer::draw(Engine& engine, const Options& options) {
    sprites_.adoptPrefetched();
    const Vec2 screen = targetSize();
    list_.collect(engine, screen, layers_);
    gatherTiles(engine);
    // Reset once, before the first camera, so the call and triangle counts add up over all
    // cameras; the sprite count is summed by hand in the loop.
    world_.batch().resetCounters();
    stats_ = {};
    // Only the first camera's background is used: later cameras draw over the picture and must not
    // wipe it. With no camera the frame is black.
    clear(list_.cameras.empty() ? Color{0, 0, 0, 1} : list_.cameras.front()->backgroundColor);
    for (const Camera* camera : list_.cameras) {
        // Copies belong to the image of the camera that took them.
        copies_.newImage();
        world_.water().setFrameCopy(nullptr, screen, 0.0);
        world_.draw(*camera, screen, options.alpha, list_.renderers, tiles_, layers_);
        stats_.sprites += world_.spritesDrawn();
        for (const CameraPass& pass : camera->passes()) {
            // Taken before the pass draws, so the copy lacks this pass's own renderers but
            // includes those of earlier passes.
            if (!pass.imageCopyName.empty()) copyImage(pass.imageCopyName, screen, engine.clock().time());
            for (const Ref<Renderer>& r : pass.renderers)
                if (const Renderer* renderer = r.get(); renderer && isDrawn(*renderer)) world_.drawRenderer(*renderer);
        }
        // Pushes out what the passes left in the batch, before the next camera, the counters below
        // and the interface drawn on top.
        world_.flush();
    }
    stats_.geometryCalls = world_.batch().callsMade();
    stats_.triangles = world_.batch().trianglesDrawn();
    if (options.debugView && !list_.cameras.empty())
        if (const Scene* scene = engine.activeScene()) debug_.draw(*scene, *list_.cameras.front(), screen);
    ui_.draw(list_, screen, engine.prefs().getInt(prefkeys::kLanguage));
    if (options.touch) ui_.drawTouchControls(*options.touch, screen);
    text_.endFrame();
}

}  // namespace deeplight
