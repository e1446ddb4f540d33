#pragma once
// The game in a window: SDL2 video, sound, game pads, keyboard, mouse and
// touch. Frames run at the display's rate (vsync) on measured time; the
// engine runs physics at its fixed 50 steps a second within them, and
// drawing interpolates between steps.
//
// Keys of the front end itself: F3 debug view, F5 reload the scene from
// disk, F11 full screen, F12 screenshot into screenshots/.
#include <SDL_events.h>

#include <map>
#include <memory>
#include <optional>

#include "app/FrontEnd.h"
#include "app/sdl/FontSet.h"
#include "app/sdl/FrameDrawer.h"
#include "app/sdl/OverlayDrawer.h"
#include "app/sdl/GameControllers.h"
#include "app/sdl/SdlAudioDevice.h"
#include "app/sdl/SdlLibraries.h"
#include "app/sdl/SdlWindow.h"

namespace deeplight {

class PreferenceStore;

class Input;

class SdlFrontEnd : public FrontEnd {
public:
    /// Where F12 puts its pictures.
    static constexpr const char* kScreenshotFolder = "screenshots";

    SdlFrontEnd() = default;
    ~SdlFrontEnd() override;

    bool start(Engine& engine, const AppOptions& options, std::string& error) override;
    void pollEvents(Engine& engine, bool feedInput) override;
    float frameDeltaSec() override;
    const std::vector<TouchPoint>& touches() const override { return touchList_; }
    bool usedKeysOrPad() override;
    bool drawsEveryFrame() const override { return true; }
    void draw(Engine& engine, const TouchControls& touch) override;
    bool saveScreenshot(const std::string& file, std::string& error) override;
    void present() override;
    bool closeRequested() const override { return closeRequested_; }
    bool takeReloadRequest() override;
    void stop(Engine& engine) override;

    SdlWindow& window() { return window_; }
    FrameDrawer* drawer() { return drawer_.get(); }
    bool debugView() const { return debugView_; }
    /// Takes one SDL event as if it came from the queue (tests, benchmarks).
    void handleEvent(Engine& engine, const SDL_Event& event, bool feedInput);

private:
    /// The player's volumes every frame (two lookups), the window size and vsync when they change.
    void applyOptions(const PreferenceStore& prefs);
    int shownWindowSize_ = -1;
    int shownVsync_ = -1;
    bool vsyncFlag_ = true;  // false with --no-vsync: the option then changes nothing
    void handleKey(Engine& engine, const SDL_KeyboardEvent& key, bool feedInput);
    void handleOwnKey(Engine& engine, SDL_Scancode scancode);
    void handlePointer(Engine& engine, const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    void screenshotNow(Engine& engine);

    SdlLibraries libraries_;
    FontSet fonts_;
    SdlWindow window_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<GameControllers> pads_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::unique_ptr<OverlayDrawer> overlays_;  // over the drawer's frame
    std::map<SDL_FingerID, Vec2> fingers_;
    std::vector<TouchPoint> touchList_;
    Uint64 lastCounter_ = 0;
    int screenshotNumber_ = 0;
    bool closeRequested_ = false;
    bool debugView_ = false;
    bool reloadRequested_ = false;
    bool usedKeysOrPad_ = false;
    bool screenshotAsked_ = false;
};

}  // namespace deeplight
