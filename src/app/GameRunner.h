#pragma once
// One run of the game: sets the engine up from the command line, opens the
// first scene, and runs the frame loop on a front end until the player
// quits, the time or frame limit is reached, or the replay ends. In each
// frame: devices (or the replay) feed the input, the engine runs the frame,
// the front end draws it, screenshots that are due are saved.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/EndState.h"
#include "app/PlayerNotice.h"
#include "app/ReplayFile.h"
#include "app/ScreenshotPlan.h"
#include "app/ScriptedKeys.h"
#include "app/TouchControls.h"

namespace deeplight {

class ComponentRegistry;
class ContentLibrary;
class Engine;
class FrontEnd;

class GameRunner {
public:
    /// Exit codes of main().
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;
    /// A run ended by signal N (after saving, as after Quit) exits with this plus N.
    static constexpr int kExitSignalBase = 128;
    /// A headless run with nothing to wait for stops after this long.
    static constexpr double kDefaultHeadlessSec = 10.0;
    /// The built-in scene made in code.
    static constexpr const char* kDemoScene = "demo";
    /// The main menu: where the game goes when a scene fails to load.
    static constexpr const char* kMenuScene = "menu";

    /// Declares the game's component classes (main() passes the subsystems').
    using TypeRegistration = std::function<void(ComponentRegistry&)>;

    GameRunner(AppOptions options, FrontEnd& frontEnd, TypeRegistration registerGameTypes = {});
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;
    ~GameRunner();

    /// Sets up and plays; returns the exit code. Messages go to stderr.
    int run();
    /// Sets up without playing (tests): false with `error`, and the exit code in `exitCode`.
    bool setUp(std::string& error, int& exitCode);
    /// Runs one frame; false once the run should end.
    bool runFrame();
    /// Finishes the run (closes the replay being written); the exit code.
    int finish();

    Engine& engine() { return *engine_; }
    const EndState& endState() const { return end_; }
    /// What the player is told over the picture (a scene that failed to load).
    const PlayerNotice& notice() const { return notice_; }
    /// The content library of the run (nullptr before setUp()).
    ContentLibrary* content() { return content_.get(); }
    /// The content folder in use.
    const std::string& contentDir() const { return contentDir_; }

private:
    std::string chooseContentDir() const;
    std::string chooseFirstScene() const;
    bool openRecording(const std::string& scene, std::string& error);
    void feedFrameInput(float& frameSec);
    bool limitReached() const;
    void takeScreenshots();
    void noticeSceneFailures();

    AppOptions options_;
    FrontEnd& frontEnd_;
    TypeRegistration registerGameTypes_;
    std::string contentDir_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<ContentLibrary> content_;
    std::optional<Replay> replay_;
    std::size_t replayFrame_ = 0;
    ReplayWriter recorder_;
    ScreenshotPlan screenshots_;
    std::optional<ScriptedKeys> autoplay_;
    TouchControls touch_;
    EndState end_;
    PlayerNotice notice_;
    std::uint64_t seenSceneFailures_ = 0;
    bool failed_ = false;
    bool done_ = false;
};

}  // namespace deeplight
