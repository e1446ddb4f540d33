// The water's screen pass drawn off screen: behind water (material "water")
// the picture wobbles by the wave and takes the water's tint while
// "WATER_ADVANCED_ON" is on; switched off, the water is drawn plainly by its
// vertex colours' alpha; the copy of the frame follows the target drawn into.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/DrawFixture.h"
#include "app/sdl/FrameDrawer.h"
#include "app/sdl/WaterMeshDrawer.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "water/WaterEffect.h"
#include "water/WaterRenderGlobals.h"

namespace deeplight::test {
namespace {

// A red stripe 0.2 m wide (20 picture pixels, x 950..969) standing from
// y = -3 to 3 m, behind a 4 x 3 m pool of water around the origin.
constexpr float kStripeHalfWidth = 0.1f;
constexpr float kWaterHalfWidth = 2.0f;
constexpr float kWaterHalfHeight = 1.5f;
constexpr int kStripeLeftPx = 950;

class WaterDrawingTest : public DrawFixture {
protected:
    void SetUp() override {
        WaterRenderGlobals::global().reset();
        DrawFixture::SetUp();
        if (IsSkipped()) return;
        quad(make("Stripe"), kStripeHalfWidth, 3.0f, Color{1, 0, 0, 1}, 0);
        SceneObject& pool = make("Water");
        pool.setLayer(WaterEffect::kWaterLayer);
        water_ = &quad(pool, kWaterHalfWidth, kWaterHalfHeight, Color{0, 0, 1, 0.5f}, 1);
        water_->material = WaterMeshDrawer::kMaterial;
        camera_ = scene().find("Camera")->getComponent<Camera>();
        effect_ = &camera_->object().addComponent<WaterEffect>();  // takes the pool into its pass
        step(30);  // half a second: the wave is somewhere along its swing
    }
    void TearDown() override {
        DrawFixture::TearDown();
        WaterRenderGlobals::global().reset();
    }

    MeshRenderer& quad(SceneObject& o, float halfW, float halfH, Color c, int order) {
        auto& m = o.addComponent<MeshRenderer>();
        m.vertices = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
        m.colors.assign(4, c);
        m.triangles = {0, 1, 2, 0, 2, 3};
        m.sortingOrder = order;
        m.markChanged();
        return m;
    }
    void setTint(float alpha) {
        water_->colors.assign(4, Color{0, 0, 1, alpha});
        water_->markChanged();
    }
    static void setKeyword(bool on) { WaterRenderGlobals::global().setKeyword(WaterEffect::kKeyword, on); }
    /// The wave's sideways offset (picture pixels) at a picture row, as the water is drawn now.
    float waveAt(int row) const {
        const float worldY = (540.0f - (static_cast<float>(row) + 0.5f)) / kPixelsPerMetre;
        const float phase = WaterMeshDrawer::phaseAt(engine_->clock().time());
        return WaterMeshDrawer::waveOffset({0.0f, worldY}, phase).x;
    }
    /// First column of a row from x 900 on whose red stands out (the stripe, tinted or not).
    int stripeLeft(int row) const {
        for (int x = 900; x < 1020; ++x)
            if (pixel(x, row).r > 60) return x;
        return -1;
    }

    MeshRenderer* water_ = nullptr;
    Camera* camera_ = nullptr;
    WaterEffect* effect_ = nullptr;
};

void expectColour(const Rgba& p, int r, int g, int b) {
    EXPECT_NEAR(p.r, r, 6);
    EXPECT_NEAR(p.g, g, 6);
    EXPECT_NEAR(p.b, b, 6);
}

TEST_F(WaterDrawingTest, WithTheKeywordOffTheWaterIsDrawnPlainlyByItsVertexAlpha) {
    setKeyword(false);
    struct Case {
        float alpha;
        int stripeRed, stripeBlue;  // at the stripe's middle
        int poolBlue;               // beside it, over the black background
    };
    const Case cases[] = {{0.5f, 128, 128, 128}, {0.0f, 255, 0, 0}, {1.0f, 0, 255, 255}, {0.25f, 191, 64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        setTint(c.alpha);
        draw();
        expectColour(pixel(960, 540), c.stripeRed, 0, c.stripeBlue);
        expectColour(pixel(1060, 540), 0, 0, c.poolBlue);
        if (c.alpha < 1.0f) {  // opaque water hides the stripe
            for (int row = 400; row <= 680; row += 20)
                EXPECT_EQ(stripeLeft(row), kStripeLeftPx) << "row " << row << ": no wobble";
        }
    }
    EXPECT_EQ(frontEnd_->drawer()->stats().frameCopies, 1) << "the pass still copies the frame";
}

TEST_F(WaterDrawingTest, WithTheKeywordOnWhatLiesBehindTheWaterWobblesUnderItsTint) {
    setKeyword(true);
    draw();
    float largestWave = 0.0f;
    int leftmost = 2000, rightmost = -1;
    for (int row = 400; row <= 680; row += 8) {  // inside the pool: y from 1.4 m down to -1.4 m
        SCOPED_TRACE(row);
        const float wave = waveAt(row);
        largestWave = std::max(largestWave, std::abs(wave));
        // A point shows the copy `wave` pixels to its right, so the stripe moves the other way.
        const int left = stripeLeft(row);
        EXPECT_NEAR(left, kStripeLeftPx - wave, 1.5f);
        leftmost = std::min(leftmost, left), rightmost = std::max(rightmost, left);
        expectColour(pixel(960, row), 128, 0, 128);  // the stripe's middle: red under half-opaque blue
        expectColour(pixel(1060, row), 0, 0, 128);
    }
    EXPECT_GE(largestWave, 2.0f) << "the wave should be swinging in the rows looked at";
    EXPECT_GE(rightmost - leftmost, 3) << "the stripe should bend, not just shift";
    // Above the water the stripe is untouched: in place and pure red.
    EXPECT_EQ(stripeLeft(300), kStripeLeftPx);
    expectColour(pixel(960, 300), 255, 0, 0);

    // The tint follows the vertex alpha here too: none shows the copy bare, full hides it.
    setTint(0.0f);
    draw();
    expectColour(pixel(960, 540), 255, 0, 0);
    EXPECT_NEAR(stripeLeft(540), kStripeLeftPx - waveAt(540), 1.5f);
    setTint(1.0f);
    draw();
    expectColour(pixel(960, 540), 0, 0, 255);

    // Later the wave has moved on, and the stripe with it.
    setTint(0.5f);
    const int before = stripeLeft(480);
    step(24);
    draw();
    EXPECT_NEAR(stripeLeft(480), kStripeLeftPx - waveAt(480), 1.5f);
    EXPECT_NE(stripeLeft(480), before);
}

TEST_F(WaterDrawingTest, WaterOutsideAPassThatCopiedTheFrameIsDrawnPlainly) {
    // The keyword stays on, but with the effect off the camera draws the pool
    // itself, before any copy of the frame exists.
    effect_->setEnabled(false);
    setKeyword(true);
    draw();
    EXPECT_EQ(frontEnd_->drawer()->stats().frameCopies, 0);
    expectColour(pixel(960, 540), 128, 0, 128);
    for (int row = 400; row <= 680; row += 20) EXPECT_EQ(stripeLeft(row), kStripeLeftPx) << "row " << row;
}

/// Pixels of the renderer's current target.
std::vector<Uint32> readTarget(SDL_Renderer* renderer, int w, int h) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    return pixels;
}

TEST_F(WaterDrawingTest, TheCopyIsOfTheTargetDrawnIntoAndIsMadeAgainOnlyWhenItsSizeChanges) {
    setKeyword(true);
    SDL_Renderer* renderer = frontEnd_->renderer();
    // The window draws into a texture of the picture's size; a smaller one
    // stands for a resized picture.
    SDL_Texture* full = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1920, 1080);
    SDL_Texture* half = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 960, 540);
    ASSERT_TRUE(full && half) << SDL_GetError();
    struct Case {
        const char* name;
        SDL_Texture* target;
        int w, h;
        bool newCopy;  // the copy's texture must be made again
    };
    const Case cases[] = {
        {"the off-screen picture", nullptr, 1920, 1080, true},
        {"again: the copy is reused", nullptr, 1920, 1080, false},
        {"a texture of the window's kind", full, 1920, 1080, true},
        {"again", full, 1920, 1080, false},
        {"a smaller texture", half, 960, 540, true},
        {"back to the picture", nullptr, 1920, 1080, true},
    };
    const float phase = WaterMeshDrawer::phaseAt(engine().clock().time());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetRenderTarget(renderer, c.target);
        const int madeBefore = frontEnd_->drawer()->frameCopies().texturesMade();
        draw();
        EXPECT_EQ(frontEnd_->drawer()->frameCopies().texturesMade() - madeBefore, c.newCopy ? 1 : 0);
        EXPECT_EQ(frontEnd_->drawer()->stats().frameCopies, 1);
        const std::vector<Uint32> pixels = readTarget(renderer, c.w, c.h);
        const Vec2 size{static_cast<float>(c.w), static_cast<float>(c.h)};
        const float pxPerMetre = size.y / (2.0f * camera_->orthographicSize);
        for (float y : {-1.2f, -0.5f, 0.3f, 1.0f}) {
            const Vec2 at = camera_->worldToScreen({-kStripeHalfWidth, y, 0.0f}, size);
            const int row = static_cast<int>(at.y);
            const float worldY = size.y * 0.5f - (static_cast<float>(row) + 0.5f);
            const float wave = WaterMeshDrawer::waveOffset({0.0f, worldY / pxPerMetre}, phase).x;
            int left = -1;
            for (int x = c.w / 2 - 40; x < c.w / 2 + 40 && left < 0; ++x)
                if (((pixels[static_cast<std::size_t>(row) * c.w + x] >> 16) & 0xFF) > 60) left = x;
            EXPECT_NEAR(left, at.x - wave, 1.5f) << "y " << y;
        }
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(full);
    SDL_DestroyTexture(half);
}

}  // namespace
}  // namespace deeplight::test
