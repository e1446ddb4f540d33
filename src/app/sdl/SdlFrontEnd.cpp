/*
 * Opens the window, sound, pads and drawing for an engine, then turns SDL's event queue into
 * engine input and a few flags. start() has to succeed first. After that, pollEvents() drains the
 * queue through handleEvent(), rebuilds the touch list and carries out what must wait for the
 * queue to be empty: screenshots and changed options. draw() paints into the window's off-screen
 * frame and present() puts that on the screen, in this order. With feedInput false the engine gets
 * no keys, pointer or pads, but quitting and the front end's own keys still work.
 */
#include "app/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <filesystem>

#include "app/sdl/KeyboardMap.h"
#include "app/sdl/Screenshot.h"
#include "app/sdl/SdlSystemServices.h"
#include "platform/Engine.h"
#include "platform/PreferenceKeys.h"
#include "platform/OptionSettings.h"
#include "platform/PreferenceStore.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/system/RecordingBackend.h"

namespace deeplight {
namespace {

constexpr std::string_view kScreenPreference = prefkeys::kFullscreen;  // 1: the player chose full screen
const Vec2 kPictureSize{SdlWindow::kLogicalWidth, SdlWindow::kLogicalHeight};

// Mouse buttons travel as key codes through the same setKey() as the keyboard; an unlisted button
// gives None, which handlePointer() drops.
KeyCode mouseKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        case SDL_BUTTON_X1: return KeyCode::Mouse3;
        case SDL_BUTTON_X2: return KeyCode::Mouse4;
        default: return KeyCode::None;
    }
}

}  // namespace

// Members end in reverse order of declaration: overlays, drawer, pads and sound go before the
// window and fonts, and libraries_ goes after them all, so SDL is still running while its objects
// are destroyed.
SdlFrontEnd::~SdlFrontEnd() = default;

// Each step leans on the ones before: fonts need the libraries, the drawers need the window's
// renderer. On failure, whatever already started is left to the members' destructors.
bool SdlFrontEnd::start(Engine& engine, const AppOptions& options, std::string& error) {
    const auto log = engine.log().sink();
    // Touches are the touch controls' and the pointer's; SDL must not also make mouse clicks of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!libraries_.start(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS, error)) return false;
    const std::string contentDir = engine.config().contentDir;
    if (!fonts_.open(contentDir, error)) return false;
    SdlWindow::Config config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    // A size the player chose in the options wins over the default, not over --window-size.
    if (!options.windowSizeGiven && engine.prefs().hasKey(prefkeys::kWindowSize)) {
        // The stored option is an index into the table of sizes, not a width or height.
        const auto& size = options::kWindowSizes[static_cast<std::size_t>(optionValue(engine.prefs(), options::kWindowSize))];
        config.width = size.width;
        config.height = size.height;
    }
    vsyncFlag_ = options.vsync;
    config.vsync = options.vsync && optionOn(engine.prefs(), options::kVsync);
    // A window mode given in the options beats the saved choice; the preference counts only when
    // the mode is Default.
    config.fullscreen = options.windowMode == WindowMode::Fullscreen ||
                        (options.windowMode == WindowMode::Default && engine.prefs().getInt(kScreenPreference) == 1);
    if (!window_.open(config, error)) return false;
    engine.log().write("window " + std::to_string(config.width) + "x" + std::to_string(config.height) + ", renderer " +
                       window_.rendererName());
    drawer_ = std::make_unique<FrameDrawer>(window_.renderer(), contentDir, fonts_, log);
    // Uses the drawer's text object, so drawer_ has to exist first.
    overlays_ = std::make_unique<OverlayDrawer>(window_.renderer(), drawer_->text());
    auto services = std::make_unique<SdlSystemServices>(&window_, log);
    // The engine holds this lambda with a raw pointer to the drawer; stop() has to replace the
    // services before the drawer goes.
    services->setPicturePreparer([drawer = drawer_.get()](const std::string& scene) { drawer->sprites().prefetchScene(scene); });
    engine.setSystemServices(std::move(services));
    // Decoded while the intro and the menu run, not at a level's first frame.
    drawer_->sprites().prefetchCommon();
    audio_ = std::make_unique<SdlAudioDevice>(contentDir + "/audio", log);
    // Without a sound device the engine is not given this object, but audio_ stays set and
    // applyOptions() keeps calling it.
    if (audio_->open()) engine.audio().setDevice(audio_.get());
    pads_ = std::make_unique<GameControllers>(engine.input(), log);
    pads_->start(contentDir);
    // Pointer and finger positions are in the picture's logical units, so the input's screen size
    // is the picture's too, whatever size the window has.
    engine.input().setScreenSize(kPictureSize);
    debugView_ = options.debugView;
    // Read last, so that the time spent loading above does not count into the first frame's delta.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlFrontEnd::stop(Engine& engine) {
    // The engine may outlive the window for a moment: leave it nothing that points here.
    engine.audio().setDevice(nullptr);
    // The outgoing services hold the window and, through the picture preparer, the drawer.
    engine.setSystemServices(std::make_unique<RecordingBackend>());
}

// Time since the previous call, or since the end of start() for the first one. The ticks are
// subtracted as integers and divided as doubles, so a large counter loses no precision: 16,666,667
// ticks at 1,000,000,000 a second give about 0.0167.
float SdlFrontEnd::frameDeltaSec() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double sec = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return static_cast<float>(sec);
}

void SdlFrontEnd::pollEvents(Engine& engine, bool feedInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(engine, e, feedInput);
    // Rebuilt from the fingers still down once the queue is empty; a finger that lands and lifts
    // within one poll never shows up in the list.
    touchList_.clear();
    for (const auto& [id, at] : fingers_) touchList_.push_back({static_cast<std::int64_t>(id), at});
    if (screenshotAsked_) {
        screenshotAsked_ = false;
        screenshotNow(engine);
    }
    applyOptions(engine.prefs());
}

// Volumes are stored in percent, so 70 becomes a share of 0.7. Window size and vsync are compared
// with the last values seen, where -1 means not looked at yet, so a window the player resized by
// hand is left alone until the option itself changes.
void SdlFrontEnd::applyOptions(const PreferenceStore& prefs) {
    constexpr float kPercent = 100.0f;
    const int music = optionValue(prefs, options::kMusicVolume);
    const int effects = optionValue(prefs, options::kEffectsVolume);
    if (audio_) audio_->setShares(static_cast<float>(music) / kPercent, static_cast<float>(effects) / kPercent);
    // The first look only notes the values: the window opened with them (or with the command line's).
    const int size = optionValue(prefs, options::kWindowSize);
    const int vsync = optionValue(prefs, options::kVsync);
    if (shownWindowSize_ >= 0 && size != shownWindowSize_) {
        const auto& s = options::kWindowSizes[static_cast<std::size_t>(size)];
        window_.setWindowedSize(s.width, s.height);
    }
    // The new value is noted below even when the flag blocks the change.
    if (shownVsync_ >= 0 && vsync != shownVsync_ && vsyncFlag_) window_.setVsync(vsync != 0);
    shownWindowSize_ = size;
    shownVsync_ = vsync;
}

void SdlFrontEnd::handleEvent(Engine& engine, const SDL_Event& e, bool feedInput) {
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            // A key let go while another window has the focus is not reported here, so held keys
            // are released now or they could stick.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && feedInput) engine.input().releaseAllKeys();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(engine, e.key, feedInput); break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (feedInput) handlePointer(engine, e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (feedInput) handleFinger(e.tfinger);
            break;
        default:
            // The type test stands last so that the pads see each event that lands here. Only a
            // button press they accept counts as use of the pad; moving a stick does not.
            if (feedInput && pads_ && pads_->handleEvent(e) && e.type == SDL_CONTROLLERBUTTONDOWN) usedKeysOrPad_ = true;
            break;
    }
}

void SdlFrontEnd::handleKey(Engine& engine, const SDL_KeyboardEvent& key, bool feedInput) {
    // Auto-repeat is dropped before anything else, or holding F11 would flip full screen over and
    // over.
    if (key.repeat) return;
    // Own keys act on the press alone and before the feedInput test, so they work while the game
    // gets no input. They are not swallowed: a mapped one goes on to the engine as well.
    if (key.state == SDL_PRESSED) handleOwnKey(engine, key.keysym.scancode);
    if (!feedInput) return;
    const KeyCode code = KeyboardMap::fromScancode(key.keysym.scancode);
    if (code == KeyCode::None) return;
    engine.input().setKey(code, key.state == SDL_PRESSED);
    usedKeysOrPad_ = true;
}

void SdlFrontEnd::handleOwnKey(Engine& engine, SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_F3:
            debugView_ = !debugView_;
            engine.log().write(debugView_ ? "debug view on" : "debug view off");
            break;
        case SDL_SCANCODE_F5: reloadRequested_ = true; break;
        case SDL_SCANCODE_F11: window_.setFullscreen(!window_.isFullscreen()); break;
        case SDL_SCANCODE_F12: screenshotAsked_ = true; break;
        default: break;
    }
}

void SdlFrontEnd::handlePointer(Engine& engine, const SDL_Event& e) {
    Input& input = engine.input();
    const bool motion = e.type == SDL_MOUSEMOTION;
    // Mouse events that SDL made from a touch are skipped; handleFinger() already takes the finger
    // itself.
    if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return;
    float x = 0, y = 0;
    const int wx = motion ? e.motion.x : e.button.x, wy = motion ? e.motion.y : e.button.y;
    window_.windowToLogical(wx, wy, x, y);  // in the bars it reads past the picture's edge
    input.setPointer({x, y});
    if (motion) return;
    // The pointer was moved above, so the engine sees the button at the place where it was
    // clicked.
    if (const KeyCode k = mouseKey(e.button.button); k != KeyCode::None) input.setKey(k, e.type == SDL_MOUSEBUTTONDOWN);
}

// Down and motion both store the latest position under the finger's id; lifting removes it.
// pollEvents() turns the map into the list that touches() returns.
void SdlFrontEnd::handleFinger(const SDL_TouchFingerEvent& f) {
    if (f.type == SDL_FINGERUP) {
        fingers_.erase(f.fingerId);
        return;
    }
    // Fingers come in 0..1 of the window; the picture sits letterboxed in it.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window(), &w, &h);
    float x = 0, y = 0;
    // Scaled to window points first, as windowToLogical() expects: 0.5 across a window 1600 wide
    // is 800.
    window_.windowToLogical(static_cast<int>(f.x * w), static_cast<int>(f.y * h), x, y);
    fingers_[f.fingerId] = {x, y};
}

// Reading clears the flag, so a second call before the next input returns false;
// takeReloadRequest() works the same way.
bool SdlFrontEnd::usedKeysOrPad() {
    const bool used = usedKeysOrPad_;
    usedKeysOrPad_ = false;
    return used;
}

bool SdlFrontEnd::takeReloadRequest() {
    const bool asked = reloadRequested_;
    reloadRequested_ = false;
    return asked;
}

// The overlays come second because they lie over the drawer's picture in the same frame target.
void SdlFrontEnd::draw(Engine& engine, const TouchControls& touch) {
    window_.beginFrame();
    drawer_->draw(engine, {engine.clock().interpolationAlpha(), debugView_, &touch});
    overlays_->draw(engine, notice(), drawer_->targetSize());
}

bool SdlFrontEnd::saveScreenshot(const std::string& file, std::string& error) {
    window_.beginFrame();  // read the game's picture, not the letterboxed window
    return Screenshot::save(window_.renderer(), file, error);
}

// Runs from pollEvents(), between frames. The number goes up before use, so the first picture of a
// run is shot-1.png.
void SdlFrontEnd::screenshotNow(Engine& engine) {
    std::string error;
    const std::string file =
        std::string(kScreenshotFolder) + "/shot-" + std::to_string(++screenshotNumber_) + ".png";
    // The last frame's picture is still in the frame target.
    if (saveScreenshot(file, error)) engine.log().write("screenshot " + file);
    else engine.log().write(error);
}

void SdlFrontEnd::present() { window_.present(); }

}  // namespace deeplight
