// The game in a real window (under Xvfb when there is no screen): the
// picture letterboxed at another window size, screenshots of the game's
// picture, keys and the pointer reaching the input, the fullscreen flag read
// back. Skipped where no display can be opened.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/sdl/Screenshot.h"
#include "app/sdl/SdlFrontEnd.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/system/SystemServices.h"

namespace deeplight {
namespace {

const Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};

class WindowTest : public ::testing::Test {
protected:
    void open(int w, int h) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        EngineConfig config;
        config.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
        config.echoLog = false;
        engine_ = std::make_unique<Engine>(config);
        engine_->scenes().registerScene("test", [](Scene& s, std::string&) {
            s.createObject("Camera").addComponent<Camera>().backgroundColor = kBackground;
            return true;
        });
        engine_->scenes().openNow("test");
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed
        // SDL's own renderer: what is tested here is the window, not Mesa (whose
        // unloaded driver would also leave leak reports under the sanitizers).
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // and present with X11 itself, not OpenGL
        frontEnd_ = std::make_unique<SdlFrontEnd>();
        AppOptions o;
        o.windowMode = WindowMode::Windowed;
        o.windowWidth = w;
        o.windowHeight = h;
        std::string error;
        if (!frontEnd_->start(*engine_, o, error)) GTEST_SKIP() << error;
    }
    void TearDown() override {
        if (frontEnd_ && engine_) frontEnd_->stop(*engine_);
        engine_.reset();
        frontEnd_.reset();
    }
    void frame() {
        frontEnd_->pollEvents(*engine_, true);
        engine_->advanceFrame(1.0f / 60.0f);
        frontEnd_->draw(*engine_, touch_);
    }
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlFrontEnd> frontEnd_;
    TouchControls touch_;
};

Uint32 at(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF; }

TEST_F(WindowTest, ThePictureIsLetterboxedInAWindowOfAnotherShape) {
    open(1000, 1000);
    if (IsSkipped()) return;
    frame();
    frontEnd_->window().composite();
    SDL_Surface* shot = Screenshot::capture(frontEnd_->window().renderer());
    ASSERT_NE(shot, nullptr);
    const LetterboxRect box = SdlWindow::letterbox(shot->w, shot->h);
    ASSERT_GT(box.y, 0) << "a square window has bars above and below";
    EXPECT_EQ(box.w, shot->w);
    const Uint32 background = 0x336699;  // kBackground in bytes
    EXPECT_EQ(at(shot, shot->w / 2, shot->h / 2), background);
    EXPECT_EQ(at(shot, shot->w / 2, box.y + 2), background);
    EXPECT_EQ(at(shot, shot->w / 2, box.y - 3), 0u) << "the bar above";
    EXPECT_EQ(at(shot, shot->w / 2, box.y + box.h + 2), 0u) << "the bar below";
    EXPECT_EQ(at(shot, 5, 5), 0u);
    SDL_FreeSurface(shot);
    frontEnd_->present();
}

TEST_F(WindowTest, AScreenshotIsTheGamesPictureWhateverTheWindowSize) {
    open(800, 600);
    if (IsSkipped()) return;
    frame();
    const std::string file = ::testing::TempDir() + "deeplight_window_shot.png";
    std::string error;
    ASSERT_TRUE(frontEnd_->saveScreenshot(file, error)) << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, SdlWindow::kLogicalWidth);
    EXPECT_EQ(png->h, SdlWindow::kLogicalHeight);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

TEST_F(WindowTest, KeysByPlaceAndThePointerInPicturePixelsReachTheInput) {
    open(960, 540);  // half the picture's size: window pixels are doubled
    if (IsSkipped()) return;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&key);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 480;
    motion.motion.y = 135;
    // The real pointer may move too (Xvfb's sits mid-screen): this motion comes last.
    frontEnd_->pollEvents(*engine_, true);
    frontEnd_->handleEvent(*engine_, motion, true);
    engine_->advanceFrame(1.0f / 60.0f);
    EXPECT_TRUE(engine_->input().getKeyDown(KeyCode::Space));
    EXPECT_NEAR(engine_->input().pointerPosition().x, 960.0f, 2.0f);
    EXPECT_NEAR(engine_->input().pointerPosition().y, 270.0f, 2.0f);
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    SDL_PushEvent(&key);
    frame();
    EXPECT_TRUE(engine_->input().getKeyUp(KeyCode::Space));

    SDL_Event f3{};
    f3.type = SDL_KEYDOWN;
    f3.key.state = SDL_PRESSED;
    f3.key.keysym.scancode = SDL_SCANCODE_F3;
    SDL_PushEvent(&f3);
    frame();
    EXPECT_TRUE(frontEnd_->debugView());
}

TEST_F(WindowTest, TheFullscreenFlagIsReadBackFromTheDisplay) {
    open(640, 360);
    if (IsSkipped()) return;
    SystemServices& system = engine_->system();
    EXPECT_FALSE(system.isFullscreen());
    system.setFullscreen(true);
    const bool reported = (SDL_GetWindowFlags(frontEnd_->window().window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    EXPECT_EQ(system.isFullscreen(), reported) << "what the window says, not what was asked";
    system.setFullscreen(false);
    EXPECT_FALSE(system.isFullscreen());
    // Without a window manager (Xvfb) nothing else would give the window its size back.
    int w = 0, h = 0;
    SDL_GetWindowSize(frontEnd_->window().window(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
}

}  // namespace
}  // namespace deeplight
