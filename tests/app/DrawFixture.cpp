/*
 * Builds a one-camera scene on a real engine and gives tests a picture to read back. SetUp opens
 * the scene before starting the front end, whose drawer later paints that engine. A test then adds
 * objects, may advance the engine with step, and calls draw before it reads pixels, because step
 * itself does not call the drawer.
 */
#include "app/DrawFixture.h"

#include <SDL_image.h>

#include <cstdlib>

#include "app/sdl/FrameDrawer.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight::test {

void DrawFixture::SetUp() {
    EngineConfig config;
    config.contentDir = DEEPLIGHT_SOURCE_DIR "/content";
    config.echoLog = false;
    engine_ = std::make_unique<Engine>(config);
    // This builder captures the fixture and runs inside openNow, so background_ is read there; a
    // later change to background_ does not reach the camera.
    engine_->scenes().registerScene("test", [this](Scene& s, std::string&) {
        SceneObject& cam = s.createObject("Camera");
        cam.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
        auto& camera = cam.addComponent<Camera>();
        // 1080 / 2 / 100 gives 5.4 metres from the centre to the top edge, which agrees with
        // toPicture: world y 5.4 lands on picture row 0.
        camera.orthographicSize = 1080.0f / 2.0f / kPixelsPerMetre;
        camera.backgroundColor = background_;
        return true;
    });
    ASSERT_TRUE(engine_->scenes().openNow("test"));
    frontEnd_ = std::make_unique<OffscreenFrontEnd>();
    std::string error;
    if (!frontEnd_->start(*engine_, AppOptions{}, error)) GTEST_SKIP() << error;
}

void DrawFixture::TearDown() {
    engine_.reset();  // scenes go before the pictures they draw with
    frontEnd_.reset();
}

SceneObject& DrawFixture::sprite(const std::string& name, const char* picture, Vec3 at, int order) {
    SceneObject& o = make(name);
    o.transform().setLocalPosition(at);
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = SpriteId{picture};
    s.pixelsPerUnit = 64.0f;
    s.sortingOrder = order;
    return o;
}

void DrawFixture::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->advanceFrame(kFrameSec);
}

void DrawFixture::draw(float alpha) { frontEnd_->drawer()->draw(*engine_, {alpha, debugView_, &touch_}); }

Rgba DrawFixture::pixel(int x, int y) const {
    SDL_Surface* s = frontEnd_->surface();
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    // pitch counts bytes per row, so a quarter of it is the row length in 4-byte pixels; it can
    // exceed the width.
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
}

int DrawFixture::inkIn(int x, int y, int w, int h) const {
    // The top left pixel stands for the background, so nothing may be drawn over it.
    const Rgba bg = pixel(0, 0);
    int ink = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const Rgba p = pixel(i, j);
            // The comparison yields 0 or 1. On black, grey 32 sums to exactly 96 and is not
            // counted, while grey 33 sums to 99 and is.
            ink += std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 96;
        }
    return ink;
}

void DrawFixture::savePicture(const std::string& file) { IMG_SavePNG(frontEnd_->surface(), file.c_str()); }

}  // namespace deeplight::test
