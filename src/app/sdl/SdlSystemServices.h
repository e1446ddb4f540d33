#pragma once
// The machine's services for the game in a window: quitting, the display's
// fullscreen flag (read back from the window after a change), the cursor,
// and web links through xdg-open.
#include <functional>
#include <string>

#include "app/LinkOpener.h"
#include "platform/system/SystemServices.h"

namespace deeplight {

class SdlWindow;

class SdlSystemServices : public SystemServices {
public:
    using LogSink = std::function<void(const std::string&)>;
    /// `window` may be nullptr (headless): then fullscreen is only remembered.
    SdlSystemServices(SdlWindow* window, LogSink log) : window_(window), log_(std::move(log)) {}

    void setFullscreen(bool on) override;
    bool isFullscreen() const override;
    void setCursorVisible(bool visible) override;
    bool isCursorVisible() const override { return cursorVisible_; }
    LinkOpener& linkOpener() { return links_; }
    /// Hands the loading screen's hint to whoever decodes the pictures.
    void preparePictures(const std::string& sceneName) override {
        if (preparer_) preparer_(sceneName);
    }
    void setPicturePreparer(std::function<void(const std::string&)> preparer) { preparer_ = std::move(preparer); }

protected:
    bool openCheckedLink(const std::string& url) override;

private:
    SdlWindow* window_;
    LogSink log_;
    LinkOpener links_;
    std::function<void(const std::string&)> preparer_;
    bool cursorVisible_ = true;
    bool fullscreenWithoutWindow_ = false;
};

}  // namespace deeplight
