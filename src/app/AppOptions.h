#pragma once
// What the command line asked of one run of the game.
#include <optional>
#include <string>
#include <vector>

namespace deeplight {

/// A picture to save once this much time of the run has passed.
struct ScreenshotRequest {
    std::string file;      ///< PNG file to write
    double atSec = 0.0;    ///< seconds of (real, or virtual when headless) time since the start
    bool operator==(const ScreenshotRequest&) const = default;
};

/// How the window starts.
enum class WindowMode { Default, Windowed, Fullscreen };

struct AppOptions {
    bool help = false;                       ///< print the usage and leave
    std::string scene;                       ///< scene to open first; "" = the game's first scene
    WindowMode windowMode = WindowMode::Default;
    std::optional<int> language;             ///< 1..9, stored as the chosen language
    std::string prefsPath;                   ///< preference file; "" = default (memory only when headless)
    std::string contentDir;                  ///< content folder; "" = the one next to the sources
    bool headless = false;                   ///< no window, no sound, virtual clock, as fast as possible
    std::optional<double> seconds;           ///< stop after this much (game-loop real) time
    std::optional<long> frames;              ///< stop after this many frames
    std::string recordFile;                  ///< write the input of each frame here
    std::string replayFile;                  ///< play the input of each frame from here
    std::vector<ScreenshotRequest> screenshots;
    int windowWidth = 1280;                  ///< first window size in pixels (windowed)
    int windowHeight = 720;
    bool windowSizeGiven = false;            ///< --window-size was given: it wins over the stored window size
    bool vsync = true;                       ///< false: present as fast as possible (benchmarks)
    bool debugView = false;                  ///< start with the F3 view of colliders and rays on
    bool autoplay = false;                   ///< the built-in demo plays itself with scripted keys
};

}  // namespace deeplight
