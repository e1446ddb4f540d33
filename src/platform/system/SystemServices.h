#pragma once
// Quitting, the display's fullscreen flag, the cursor, web links: the
// services of the machine the game runs on, implemented by the front end
// (SDL2) and by the recording back end.
#include <functional>
#include <string>
#include <string_view>

namespace deeplight {

class SystemServices {
public:
    /// Receives one line per refused request (a bad link).
    using MessageSink = std::function<void(const std::string&)>;

    virtual ~SystemServices() = default;

    /// Asks the application to end after this frame; the main loop reads isQuitRequested().
    virtual void quit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    /// Asks the display for fullscreen or a window. The display may refuse:
    /// read isFullscreen() afterwards for what it did.
    virtual void setFullscreen(bool on) = 0;
    /// What the display reports now.
    virtual bool isFullscreen() const = 0;
    virtual void setCursorVisible(bool visible) = 0;
    virtual bool isCursorVisible() const = 0;

    /// Opens an https:// link in the system's web browser. Anything else
    /// (another scheme, spaces, control characters, an empty host) is refused
    /// with a message; returns whether the browser took it.
    bool openLink(std::string_view url);
    /// Whether a link may be opened; otherwise `reason` says why not.
    static bool isOpenableLink(std::string_view url, std::string& reason);

    /// A hint that the scene `sceneName` opens soon (the loading screen
    /// knows the next level): a front end may decode its pictures meanwhile.
    /// Nothing else changes; the default ignores it.
    virtual void preparePictures(const std::string& sceneName) { (void)sceneName; }

    void setMessageSink(MessageSink sink) { sink_ = std::move(sink); }

protected:
    /// Opens a link that passed isOpenableLink (the front end starts
    /// xdg-open with an argument list, never through a shell); false when it
    /// could not be started.
    virtual bool openCheckedLink(const std::string& url) = 0;

private:
    MessageSink sink_;
    bool quitRequested_ = false;
};

}  // namespace deeplight
