// What the front end draws over the game's frame: the film grain only while
// the stored "fx" is exactly 1, the same grain at the same moment (a fresh
// front end too, so headless screenshots repeat), new grain 24 times a
// second rather than every frame, and the notice banner over the grain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/DrawFixture.h"
#include "app/PlayerNotice.h"
#include "platform/PreferenceStore.h"

namespace deeplight::test {
namespace {

class OverlayDrawingTest : public DrawFixture {
protected:
    void SetUp() override {
        background_ = {0.5f, 0.5f, 0.5f, 1.0f};  // mid grey: grain both lightens and darkens it
        DrawFixture::SetUp();
    }
    /// The game's frame and the overlays, as a front end draws it.
    void drawWithOverlays() { frontEnd_->draw(engine(), touch_); }
    /// Standard deviation of the grey level over a rectangle: 0 on a flat colour.
    double spread(int x, int y, int w, int h) const {
        double sum = 0.0, squares = 0.0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const Rgba p = pixel(i, j);
                const double grey = (p.r + p.g + p.b) / 3.0;
                sum += grey, squares += grey * grey;
            }
        const double n = static_cast<double>(w) * h;
        return std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
    }
    static std::vector<std::uint32_t> pixelsOf(const OffscreenFrontEnd& frontEnd) {
        const SDL_Surface* s = frontEnd.surface();
        const auto* p = static_cast<const std::uint32_t*>(s->pixels);
        return {p, p + static_cast<std::size_t>(s->h) * (s->pitch / 4)};
    }
    std::vector<std::uint32_t> picture() const { return pixelsOf(*frontEnd_); }
};

TEST_F(OverlayDrawingTest, GrainShowsOnlyWhileFxIsOne) {
    struct Case {
        const char* stored;
        std::function<void(PreferenceStore&)> store;
        bool grain;
    };
    // One front end through every case: the key is read again each frame, so
    // the menu's toggle shows at once.
    const Case cases[] = {
        {"absent", [](PreferenceStore&) {}, false},
        {"1", [](PreferenceStore& p) { p.setInt("fx", 1); }, true},
        {"0", [](PreferenceStore& p) { p.setInt("fx", 0); }, false},
        {"2", [](PreferenceStore& p) { p.setInt("fx", 2); }, false},
        {"1 again", [](PreferenceStore& p) { p.setInt("fx", 1); }, true},
        {"-1", [](PreferenceStore& p) { p.setInt("fx", -1); }, false},
        {"the text \"1\"", [](PreferenceStore& p) { p.setString("fx", "1"); }, false},
    };
    for (const Case& c : cases) {
        c.store(engine().prefs());
        step();
        drawWithOverlays();
        const double s = spread(200, 200, 400, 300);
        if (c.grain) {
            EXPECT_GT(s, 1.5) << "fx " << c.stored << ": the flat picture should be grainy";
            EXPECT_LT(s, 12.0) << "fx " << c.stored << ": the grain should stay faint";
        } else {
            EXPECT_EQ(s, 0.0) << "fx " << c.stored << ": no grain";
        }
    }
}

TEST_F(OverlayDrawingTest, TheSameMomentShowsTheSameGrainEvenOnAFreshFrontEnd) {
    engine().prefs().setInt("fx", 1);
    step();
    drawWithOverlays();
    const std::vector<std::uint32_t> first = picture();

    OffscreenFrontEnd another;
    std::string error;
    ASSERT_TRUE(another.start(engine(), AppOptions{}, error)) << error;
    another.draw(engine(), touch_);
    EXPECT_TRUE(pixelsOf(another) == first) << "a new run at the same moment draws other grain";
}

TEST_F(OverlayDrawingTest, GrainChangesTwentyFourTimesASecondNotEveryFrame) {
    engine().prefs().setInt("fx", 1);
    drawWithOverlays();
    std::vector<std::uint32_t> last = picture();
    int changes = 0;
    for (int frame = 0; frame < 60; ++frame) {  // one second at 60 frames a second
        step();
        drawWithOverlays();
        std::vector<std::uint32_t> now = picture();
        changes += now != last;
        last = std::move(now);
    }
    EXPECT_NEAR(changes, 24, 1);
}

TEST_F(OverlayDrawingTest, TheNoticeBannerIsDrawnOverTheGrain) {
    engine().prefs().setInt("fx", 1);
    PlayerNotice notice;
    notice.show("scenes/broken.json: object 'Lamp': unknown field", engine().clock().realTime());
    frontEnd_->setNotice(&notice);
    step();
    drawWithOverlays();
    // The banner's left end holds no text; its nearly opaque strip lets only
    // a trace of the grain under it through.
    const double onBanner = spread(4, 4, 40, 60);
    const double below = spread(200, 300, 400, 300);
    EXPECT_GT(below, 1.5);
    EXPECT_LT(onBanner, below * 0.3) << "the grain is drawn over the banner";
    EXPECT_LT(pixel(20, 30).r, 60) << "the banner's dark strip is up";
    frontEnd_->setNotice(nullptr);
}

}  // namespace
}  // namespace deeplight::test
