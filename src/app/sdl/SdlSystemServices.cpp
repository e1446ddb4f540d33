/*
 * Passes fullscreen, cursor and link requests to the window and the link opener, and remembers the
 * fullscreen wish itself when there is no window.
 */
#include "app/sdl/SdlSystemServices.h"

#include "app/sdl/SdlWindow.h"

namespace deeplight {

void SdlSystemServices::setFullscreen(bool on) {
    if (!window_) {
        fullscreenWithoutWindow_ = on;
        return;
    }
    // The window answers with the mode it really ended in, so a refused change shows up in the
    // log.
    const bool now = window_->setFullscreen(on);
    if (now != on) log_(std::string("the display kept the game ") + (now ? "full screen" : "in a window"));
}

bool SdlSystemServices::isFullscreen() const { return window_ ? window_->isFullscreen() : fullscreenWithoutWindow_; }

void SdlSystemServices::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (window_) window_->setCursorVisible(visible);
}

bool SdlSystemServices::openCheckedLink(const std::string& url) {
    std::string error;
    if (links_.open(url, error)) {
        log_("opening " + url + " in the web browser");
        return true;
    }
    log_("cannot open the link: " + error);
    return false;
}

}  // namespace deeplight
