/*
 * Brings up the drawing parts in order of dependence, then draws a frame on request: the game's
 * picture first, the overlays on top. Drawing needs a successful start, because the drawers exist
 * only after it.
 */
#include "app/sdl/OffscreenFrontEnd.h"

#include "app/sdl/Screenshot.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"

namespace deeplight {

bool OffscreenFrontEnd::start(Engine& engine, const AppOptions& options, std::string& error) {
    debugView_ = options.debugView;
    if (!libraries_.start(0, error)) return false;
    const std::string contentDir = engine.config().contentDir;
    if (!fonts_.open(contentDir, error)) return false;
    if (!frame_.open(width_, height_, error)) return false;
    // Both drawers borrow the frame's renderer, and the overlays also borrow the first drawer's
    // text renderer, so this order is fixed.
    drawer_ = std::make_unique<FrameDrawer>(frame_.renderer(), contentDir, fonts_, engine.log().sink());
    overlays_ = std::make_unique<OverlayDrawer>(frame_.renderer(), drawer_->text());
    engine.input().setScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
    return true;
}

void OffscreenFrontEnd::draw(Engine& engine, const TouchControls& touch) {
    drawer_->draw(engine, {engine.clock().interpolationAlpha(), debugView_, &touch});
    overlays_->draw(engine, notice(), drawer_->targetSize());
}

// Reads back whatever the renderer holds now, so draw the wanted frame first.
bool OffscreenFrontEnd::saveScreenshot(const std::string& file, std::string& error) {
    return Screenshot::save(frame_.renderer(), file, error);
}

}  // namespace deeplight
