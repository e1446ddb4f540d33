/*
 * Turns argv into an AppOptions in one pass from left to right, stopping at the first argument it
 * cannot take. An argument is tried as a plain flag and then looked up in a table of options with
 * a value, whose handler checks the text, stores it and gives the reason for a refusal. When the
 * arguments are read, a last check refuses options that contradict each other. After a failure the
 * options may still hold what earlier arguments set, so they count only when parse() returns true.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

namespace deeplight {
namespace {

// Both bounds are inclusive and apply to each side on its own: 160x16384 passes, 159x720 does not.
constexpr int kMinWindowSide = 160;
constexpr int kMaxWindowSide = 16384;

// Succeeds only when from_chars uses up the whole text, so "2.5s" and an empty string fail. The
// finite test is needed because from_chars also reads "inf" and "nan". The number is stored before
// these tests, so `out` may have changed even on false.
bool parseNumber(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The same whole-text rule for decimal integers. A value too large for long gives an error code
// instead of wrapping. A minus sign is accepted, so callers must check the range themselves.
bool parseInteger(std::string_view text, long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

/// FILE@SECONDS; the last '@' splits, so a file name may hold one.
bool parseScreenshot(std::string_view text, ScreenshotRequest& out, std::string& why) {
    const auto at = text.rfind('@');
    // An '@' in first place would leave an empty file name, so it is refused like a missing one.
    if (at == std::string_view::npos || at == 0) {
        why = "expected FILE@SECONDS, for example shot.png@2.5";
        return false;
    }
    double sec = 0.0;
    if (!parseNumber(text.substr(at + 1), sec) || sec < 0.0) {
        why = "the time after '@' must be a number of seconds, 0 or more";
        return false;
    }
    out = {std::string(text.substr(0, at)), sec};
    return true;
}

// Splits at the first 'x', so a second one lands in the height text and makes that fail. The
// caller's w and h are written only when both sides pass.
bool parseWindowSize(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    long lw = 0, lh = 0;
    if (!parseInteger(text.substr(0, x), lw) || !parseInteger(text.substr(x + 1), lh)) return false;
    if (lw < kMinWindowSide || lh < kMinWindowSide || lw > kMaxWindowSide || lh > kMaxWindowSide) return false;
    // The range test above keeps both values far inside int, so the narrowing loses nothing.
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

/// An option with a value: the handler checks it and fills the options.
using ValueHandler = std::function<bool(std::string_view value, AppOptions& o, std::string& why)>;

// The table is built on the first call and kept until the program ends; its keys view string
// literals, which live as long. Many handlers fill `why` before they test the value, so it holds
// text after a success too and means something only when the handler returns false.
const std::map<std::string_view, ValueHandler>& valueOptions() {
    static const std::map<std::string_view, ValueHandler> table{
        {"--scene", [](std::string_view v, AppOptions& o, std::string& why) {
             o.scene = v;
             why = "a scene name must not be empty";
             return !v.empty();
         }},
        {"--lang", [](std::string_view v, AppOptions& o, std::string& why) {
             long n = 0;
             why = "the language must be a number from 1 to 9 (1 English ... 9 Korean)";
             // The bounds come from CommandLine, but the message above spells them out, so a new
             // language has to be added in both places.
             if (!parseInteger(v, n) || n < CommandLine::kMinLanguage || n > CommandLine::kMaxLanguage) return false;
             o.language = static_cast<int>(n);
             return true;
         }},
        {"--prefs", [](std::string_view v, AppOptions& o, std::string& why) {
             o.prefsPath = v;
             why = "the preference file path must not be empty";
             return !v.empty();
         }},
        {"--content", [](std::string_view v, AppOptions& o, std::string& why) {
             o.contentDir = v;
             why = "the content folder must not be empty";
             return !v.empty();
         }},
        {"--seconds", [](std::string_view v, AppOptions& o, std::string& why) {
             double s = 0.0;
             why = "expected a number of seconds greater than 0";
             // A run of 0 seconds is refused, whereas a screenshot at 0 seconds is allowed.
             if (!parseNumber(v, s) || s <= 0.0) return false;
             o.seconds = s;
             return true;
         }},
        {"--frames", [](std::string_view v, AppOptions& o, std::string& why) {
             long n = 0;
             why = "expected a whole number of frames greater than 0";
             if (!parseInteger(v, n) || n <= 0) return false;
             o.frames = n;
             return true;
         }},
        {"--record", [](std::string_view v, AppOptions& o, std::string& why) {
             o.recordFile = v;
             why = "the replay file path must not be empty";
             return !v.empty();
         }},
        {"--replay", [](std::string_view v, AppOptions& o, std::string& why) {
             o.replayFile = v;
             why = "the replay file path must not be empty";
             return !v.empty();
         }},
        {"--screenshot", [](std::string_view v, AppOptions& o, std::string& why) {
             ScreenshotRequest r;
             if (!parseScreenshot(v, r, why)) return false;
             // Appending is what makes the option repeatable; the requests stay in command line
             // order.
             o.screenshots.push_back(std::move(r));
             return true;
         }},
        {"--window-size", [](std::string_view v, AppOptions& o, std::string& why) {
             why = "expected WIDTHxHEIGHT in pixels, for example 1280x720";
             o.windowSizeGiven = true;
             return parseWindowSize(v, o.windowWidth, o.windowHeight);
         }},
    };
    return table;
}

// False means only that the argument is no plain flag, and parse() then tries the value table. The
// two window flags write the same field, so the later one wins here.
bool parseFlag(std::string_view arg, AppOptions& o) {
    if (arg == "--help" || arg == "-h") o.help = true;
    else if (arg == "--windowed") o.windowMode = WindowMode::Windowed;
    else if (arg == "--fullscreen") o.windowMode = WindowMode::Fullscreen;
    else if (arg == "--headless") o.headless = true;
    else if (arg == "--no-vsync") o.vsync = false;
    else if (arg == "--autoplay") o.autoplay = true;
    else if (arg == "--debug-view") o.debugView = true;
    else return false;
    return true;
}

/// Options that cannot go together.
bool checkCombination(int argc, const char* const* argv, const AppOptions& o, std::string& error) {
    bool windowed = false, fullscreen = false;
    // windowMode keeps just the last choice, so finding both flags means going through the raw
    // arguments again.
    for (int i = 1; i < argc; ++i) {
        windowed = windowed || std::string_view(argv[i]) == "--windowed";
        fullscreen = fullscreen || std::string_view(argv[i]) == "--fullscreen";
    }
    // One chain of tests, so a single conflict is reported: with --seconds and --frames as well as
    // --record and --replay, the message names the first pair.
    if (windowed && fullscreen) error = "--windowed and --fullscreen cannot go together";
    else if (o.seconds && o.frames) error = "--seconds and --frames cannot go together";
    else if (!o.recordFile.empty() && !o.replayFile.empty()) error = "--record and --replay cannot go together";
    else if (o.autoplay && !o.replayFile.empty()) error = "--autoplay and --replay cannot go together";
    else return true;
    return false;
}

}  // namespace

bool CommandLine::parse(int argc, const char* const* argv, AppOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (parseFlag(arg, options)) continue;
        const auto& table = valueOptions();
        const auto it = table.find(arg);
        if (it == table.end()) {
            error = "unknown argument '" + std::string(arg) + "' (see --help)";
            return false;
        }
        // The option is the last argument, so reading a value would run past argc.
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value (see --help)";
            return false;
        }
        // The increment takes the value out of the loop, so it is not read again as an option: for
        // "--lang 3 --headless", i goes from 1 to 2 here and the loop continues at 3.
        const std::string_view value = argv[++i];
        std::string why;
        if (!it->second(value, options, why)) {
            error = std::string(arg) + " '" + std::string(value) + "': " + why;
            return false;
        }
    }
    // Conflicts can be judged only after the whole line is read, since the two options may come in
    // either order.
    return checkCombination(argc, argv, options, error);
}

// The raw string is printed with its line breaks and spaces as they stand, and `program` is put in
// once, at the top. The options, ranges and defaults in it are plain text, so a change to the
// tables or limits above must be repeated here by hand.
std::string CommandLine::usageText(const std::string& program) {
    return "Usage: " + program + R"( [options]

Plays Deeplight in a window (or headless for tests and tools).

  --help, -h              this text
  --scene NAME            open this scene first ("demo" is the built-in demo)
  --windowed              start in a window (the default unless the stored
                          "screen" setting is 1)
  --fullscreen            start full screen
  --window-size WxH       first window size in pixels (default 1280x720);
                          the game is drawn at 1920x1080 and letterboxed
  --lang N                language 1-9 (1 English, 2 Polish, 3 Russian,
                          4 Portuguese, 5 French, 6 Italian, 7 Chinese,
                          8 Japanese, 9 Korean); stored like the menu's choice
  --prefs PATH            preference file (default $DEEPLIGHT_PREFS, else
                          $XDG_DATA_HOME/deeplight/prefs.json; headless runs
                          keep preferences in memory unless this is given)
  --content DIR           content folder (default: the game's content/)
  --headless              no window, no sound, virtual clock at 60 frames a
                          second, as fast as it can run
  --seconds S             stop after S seconds
  --frames N              stop after N frames
                          (headless without either: until the replay ends and
                          the last screenshot is taken, else 10 seconds)
  --record FILE           write the input of every frame to FILE
  --replay FILE           play the input of every frame from FILE
                          (deterministic: the same replay gives the same end)
  --screenshot FILE@S     save a PNG of the picture at S seconds; repeatable;
                          works headless too (drawn off screen)
  --autoplay              the built-in demo plays itself (scripted keys;
                          with --record this makes a replay)
  --debug-view            start with the F3 view of colliders and rays on
  --no-vsync              do not wait for the display between frames

Keys: F3 colliders and rays, F5 reload the scene from disk, F11 full screen,
F12 screenshot into screenshots/.
SIGTERM, SIGINT and SIGHUP end the game in order, saving as Quit does.
Exit codes: 0 normal end, 1 failed start (or a screenshot or replay that could
not be written), 2 wrong argument, 128+N ended by signal N.
)";
}

}  // namespace deeplight
