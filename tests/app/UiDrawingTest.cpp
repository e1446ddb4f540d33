// The UI drawn off screen: a line in each of the nine languages in its own
// face with every glyph present and ink where the box is; alignment and
// wrapping in the box; part-filled images; overlays and canvases in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/DrawFixture.h"
#include "app/LanguageSamples.h"
#include "app/sdl/FontSet.h"
#include "app/sdl/FrameDrawer.h"
#include "platform/PreferenceStore.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace deeplight::test {
namespace {

// Draws UI components into an off-screen picture and judges them by reading its pixels back. SetUp
// makes one canvas, element() puts boxes on it, and each test then adds a component, calls draw()
// and looks at single pixels or at the bounds of the ink. Boxes are given with y up from the
// bottom, while pixels count down from the top of a 1080-row picture, so heights have to be
// flipped. Changes to a component, the language or the sort order show only after another draw().
class UiDrawingTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before using the scene.
        if (IsSkipped()) return;
        canvas_ = &make("Canvas");
        canvas_->addComponent<Canvas>();
    }
    /// An element with a box given by its bottom-left corner and size, canvas units (y up).
    SceneObject& element(const char* name, Vec2 bottomLeft, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = make(name, parent ? parent : canvas_);
        auto& r = o.addComponent<UIRect>();
        r.place({0.0f, 0.0f}, bottomLeft, size);
        // With the pivot at the bottom-left corner, the position given is that corner and not the
        // middle of the box.
        r.pivot = {0.0f, 0.0f};
        return o;
    }
    /// Ink bounds of the picture inside a canvas box, picture pixels: x0, y0, x1, y1.
    std::array<int, 4> inkBounds(Vec2 bottomLeft, Vec2 size) const {
        // Without ink the last two values stay -1, so callers check b[2] before they use the
        // bounds.
        std::array<int, 4> b{100000, 100000, -1, -1};
        // Flips the box's upper edge into a picture row: bottom 500 and height 60 give 1080 - 560
        // = 520, so rows 520 to 579 are read.
        const int top = 1080 - static_cast<int>(bottomLeft.y + size.y);
        for (int y = top; y < top + static_cast<int>(size.y); ++y)
            for (int x = static_cast<int>(bottomLeft.x); x < static_cast<int>(bottomLeft.x + size.x); ++x)
                if (pixel(x, y).r > 128) b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        return b;
    }
    SceneObject* canvas_ = nullptr;
};

TEST_F(UiDrawingTest, ALineInEachOfTheNineLanguagesDrawsWithAllItsGlyphs) {
    const Vec2 at{100.0f, 500.0f}, size{1700.0f, 60.0f};
    auto& text = element("Line", at, size).addComponent<UIText>();
    text.fontSize = 36.0f;
    text.alignment = TextAlignment::MiddleLeft;
    text.face = FontFace::Auto;  // the face follows the chosen language
    // Languages count from 1 but the samples from 0, hence the - 1 in the lookups.
    for (int lang = 1; lang <= 9; ++lang) {
        SCOPED_TRACE(kLanguageSamples[lang - 1]);
        engine().prefs().setInt("language", lang);
        text.text = std::string(kLanguageSamples[lang - 1]);
        // Resolves Auto for the same language as the preference just set, so the glyph check looks
        // at the face the text is meant to be drawn in.
        const FontFace face = FontSet::resolve(FontFace::Auto, lang);
        EXPECT_EQ(frontEnd_->fonts().firstMissingGlyph(face, text.text), U'\0') << "a glyph would show as a box";
        draw();
        const auto b = inkBounds(at, size);
        ASSERT_GE(b[2], 0) << "nothing drawn";
        EXPECT_GT(b[2] - b[0], 500) << "a whole line of ink";
        EXPECT_LT(b[3] - b[1], 60) << "one line, not wrapped";
        EXPECT_GE(b[0], 100);
    }
    EXPECT_EQ(FontSet::resolve(FontFace::Auto, 8), FontFace::Japanese);
}

TEST_F(UiDrawingTest, TextSitsInItsBoxByAlignmentAndWrapsToItsWidth) {
    const Vec2 at{400.0f, 300.0f}, size{600.0f, 300.0f};
    auto& text = element("Text", at, size).addComponent<UIText>();
    text.text = "Kira";
    text.fontSize = 48.0f;
    struct Case {
        TextAlignment alignment;
        float expectX;  // ink centre, fraction of the box from its left
        float expectY;  // from its top
    };
    const Case cases[] = {{TextAlignment::UpperLeft, 0.0f, 0.0f},
                          {TextAlignment::MiddleCenter, 0.5f, 0.5f},
                          {TextAlignment::LowerRight, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        text.alignment = c.alignment;
        draw();
        const auto b = inkBounds(at, size);
        ASSERT_GE(b[2], 0);
        const float inkW = static_cast<float>(b[2] - b[0]), inkH = static_cast<float>(b[3] - b[1]);
        const float cx = (b[0] + b[2]) / 2.0f, cy = (b[1] + b[3]) / 2.0f;
        // The ink can slide by the box width less its own width, and the fraction picks the place.
        // For ink 100 wide, 0.5 gives 400 + 50 + 250 = 700, the middle of the box, and 1.0 gives
        // 950, so the ink ends at the right edge, 1000.
        EXPECT_NEAR(cx, at.x + inkW / 2 + c.expectX * (size.x - inkW), 12.0f) << static_cast<int>(c.alignment);
        // The same sum going down from the box's top row, 1080 - 300 - 300 = 480. The tolerance
        // leaves room for the space a font keeps around its glyphs.
        EXPECT_NEAR(cy, (1080 - at.y - size.y) + inkH / 2 + c.expectY * (size.y - inkH), 14.0f)
            << static_cast<int>(c.alignment);
    }
    text.alignment = TextAlignment::UpperLeft;
    text.text = "Kira runs, jumps, slides down walls, dashes and swims in the deep.";
    draw();
    auto b = inkBounds(at, size);
    EXPECT_LE(b[2], at.x + size.x);
    EXPECT_GT(b[3] - b[1], 2 * 48) << "wrapped onto three lines or more";
    text.text = "深みで母を探して。バッテリー、扉、スイッチ。深みで母を探して。";  // no spaces: breaks between characters
    // Language 8 is the one for which Auto resolves to the Japanese face.
    engine().prefs().setInt("language", 8);
    draw();
    b = inkBounds(at, size);
    EXPECT_LE(b[2], at.x + size.x);
    EXPECT_GT(b[3] - b[1], 48);
}

TEST_F(UiDrawingTest, LaidOutTextIsKeptWhileDrawnAndFreedOnceUnused) {
    auto& text = element("Text", {100.0f, 100.0f}, {600.0f, 80.0f}).addComponent<UIText>();
    text.text = "Level 7";
    TextRenderer& cache = frontEnd_->drawer()->text();
    for (int i = 0; i < 5; ++i) draw();
    EXPECT_EQ(cache.cachedCount(), 1u);
    text.color = {1.0f, 0.0f, 0.0f, 0.5f};  // a tint is not a new layout
    draw();
    EXPECT_EQ(cache.cachedCount(), 1u);
    text.text = "Level 8";
    draw();
    // The old layout is still held next to the new one, as an unused entry isn't dropped at once.
    EXPECT_EQ(cache.cachedCount(), 2u);
    // Runs kUnusedFramesKept + 1 draws, enough to outlast the time an unused layout is kept.
    // "Level 8" is drawn in each of them, so it stays.
    for (int i = 0; i <= TextRenderer::kUnusedFramesKept; ++i) draw();
    EXPECT_EQ(cache.cachedCount(), 1u) << "\"Level 7\" has not been drawn for a while";
}

TEST_F(UiDrawingTest, AnImageFillsPartOfItsBox) {
    const Vec2 at{200.0f, 200.0f}, size{400.0f, 100.0f};
    auto& image = element("Bar", at, size).addComponent<UIImage>();
    image.sprite = SpriteId{"ui_white"};
    image.fillMethod = FillMethod::Horizontal;
    // A quarter of 400 pixels fills x 200 to 300, so 210 and 290 are lit while 310 and 590 stay
    // dark.
    image.setFillAmount(0.25f);
    draw();
    // The middle row of the box, which spans 200 to 300 from the bottom.
    const int y = 1080 - 250;
    EXPECT_GT(pixel(210, y).r, 240);
    EXPECT_GT(pixel(290, y).r, 240);
    EXPECT_LT(pixel(310, y).r, 20);
    EXPECT_LT(pixel(590, y).r, 20);
    // Reversed, the quarter is measured from the right edge and fills x 500 to 600.
    image.fillReversed = true;
    draw();
    EXPECT_LT(pixel(210, y).r, 20);
    EXPECT_GT(pixel(590, y).r, 240);
    image.setFillAmount(3.0f);  // clamped to full
    draw();
    // The fill is still reversed, so a lit pixel near the left edge shows that it spans the whole
    // box.
    EXPECT_GT(pixel(210, y).r, 240);
}

TEST_F(UiDrawingTest, OverlaysAndCanvasesDrawInTheirSortOrder) {
    // The panel covers only the left half, so x 100 shows what lies on top where both draw, and x
    // 1500 shows the overlay alone.
    auto& panel = element("Panel", {0.0f, 0.0f}, {960.0f, 1080.0f}).addComponent<UIImage>();
    panel.color = {0.0f, 1.0f, 0.0f, 1.0f};
    canvas_->getComponent<Canvas>()->sortOrder = 10;
    auto& overlay = make("Fade").addComponent<FullScreenOverlay>();
    overlay.color = {1.0f, 0.0f, 0.0f, 1.0f};
    overlay.opacity = 1.0f;
    overlay.sortingOrder = 5;
    draw();
    EXPECT_GT(pixel(100, 500).g, 240) << "the canvas (10) is over the overlay (5)";
    EXPECT_GT(pixel(1500, 500).r, 240) << "the overlay covers the whole screen";
    overlay.sortingOrder = 20;
    overlay.opacity = 0.5f;
    draw();
    const Rgba mixed = pixel(100, 500);
    // Now on top at half opacity, the red overlay mixes evenly with the green below: 255 x 0.5 is
    // about 128 in both channels.
    EXPECT_NEAR(mixed.r, 128, 6);
    EXPECT_NEAR(mixed.g, 128, 6);
}

}  // namespace
}  // namespace deeplight::test
