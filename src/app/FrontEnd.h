#pragma once
// What runs the game for the frame loop: the devices that feed the input,
// the clock's frame time, and the picture. The SDL2 window is one; headless
// runs use one without devices on a virtual clock (drawing off screen only
// when a screenshot is due).
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/PlayerNotice.h"
#include "app/TouchControls.h"

namespace deeplight {

class Engine;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    /// Opens what the run needs (window, sound, pads) once the engine exists;
    /// false with a message.
    virtual bool start(Engine& engine, const AppOptions& options, std::string& error) = 0;
    /// Takes the devices' events. With `feedInput` false (a replay plays)
    /// only window events count: the replay feeds the input.
    virtual void pollEvents(Engine& engine, bool feedInput) = 0;
    /// Length of the coming frame: measured, or the fixed virtual frame.
    virtual float frameDeltaSec() = 0;
    /// Fingers on the screen now, picture pixels.
    virtual const std::vector<TouchPoint>& touches() const { return noTouches_; }
    /// Keyboard or pad was used since the last frame (hides the touch controls).
    virtual bool usedKeysOrPad() { return false; }
    /// Whether every frame is drawn (a window) or only when a screenshot needs it.
    virtual bool drawsEveryFrame() const = 0;
    /// Draws the frame the engine has just run.
    virtual void draw(Engine& engine, const TouchControls& touch) = 0;
    /// Saves the picture just drawn as a PNG; false with a message.
    virtual bool saveScreenshot(const std::string& file, std::string& error) = 0;
    /// Shows the picture (and waits for the display when vsync is on).
    virtual void present() = 0;
    /// The player closed the window.
    virtual bool closeRequested() const = 0;
    /// F5 was pressed: reload the open scene from disk. Reading clears it.
    virtual bool takeReloadRequest() { return false; }
    /// Detaches from the engine before it ends (sound device, services).
    virtual void stop(Engine&) {}
    /// The loop's notice for the player, drawn over the frame while it is up.
    void setNotice(const PlayerNotice* notice) { notice_ = notice; }

protected:
    const PlayerNotice* notice() const { return notice_; }

private:
    const PlayerNotice* notice_ = nullptr;
    std::vector<TouchPoint> noTouches_;
};

}  // namespace deeplight
