#pragma once
// The game's window and its renderer. The game is drawn at a fixed logical
// resolution into an off-screen picture, which is copied to the window scaled
// to fit and letterboxed (black bars keep the aspect ratio at any size).
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace deeplight {

/// Where the logical picture lands in a window of some size.
struct LetterboxRect {
    int x = 0;       ///< left edge in window pixels
    int y = 0;       ///< top edge in window pixels
    int w = 0;       ///< width in window pixels
    int h = 0;       ///< height in window pixels
    bool operator==(const LetterboxRect&) const = default;
};

class SdlWindow {
public:
    static constexpr int kLogicalWidth = 1920;   ///< the game's picture, in logical pixels
    static constexpr int kLogicalHeight = 1080;

    /// The largest rectangle of the logical aspect ratio centred in a window.
    static LetterboxRect letterbox(int windowW, int windowH);

    struct Config {
        std::string title = "Deeplight";
        int width = 1280;          ///< first window size in pixels
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
    };

    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    /// Opens the window (needs SDL's video started); false with a message.
    bool open(const Config& config, std::string& error);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The logical picture that drawing goes into (a render target).
    SDL_Texture* frameTarget() const { return target_; }
    /// Makes the logical picture the render target (drawing starts here).
    void beginFrame();
    /// Copies the picture to the window, letterboxed, and shows it.
    void present();
    /// Only the copy: the window's back buffer holds the letterboxed picture
    /// (tests read it before present()).
    void composite();

    /// Sets full screen (the desktop's resolution) or windowed, then reports
    /// what the display says it is now.
    bool setFullscreen(bool on);
    bool isFullscreen() const;
    void setCursorVisible(bool on);
    /// Waits for the display between frames, or not.
    void setVsync(bool on);
    /// The windowed size: at once when windowed, on leaving full screen otherwise.
    void setWindowedSize(int w, int h);
    /// Window size in pixels of the drawable area.
    void outputSize(int& w, int& h) const;
    /// Window pixel to logical picture pixel (for the pointer); false in the bars.
    bool windowToLogical(int wx, int wy, float& lx, float& ly) const;
    /// Name of SDL's renderer ("opengl", "software", ...).
    std::string rendererName() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int windowedW_ = 0;  // the size to go back to when leaving full screen
    int windowedH_ = 0;
};

}  // namespace deeplight
