// The logical 1920x1080 picture fits any window with bars on two sides.
#include <gtest/gtest.h>

#include "app/sdl/SdlWindow.h"

namespace deeplight {
namespace {

TEST(LetterboxTest, TheLogicalPictureFitsCentredWithBars) {
    struct Case {
        int w, h;
        LetterboxRect expected;
    };
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},
        {1280, 720, {0, 0, 1280, 720}},
        {1000, 1000, {0, 219, 1000, 562}},   // bars above and below
        {2560, 1080, {320, 0, 1920, 1080}},  // ultra-wide: bars left and right
        {800, 600, {0, 75, 800, 450}},
        {0, 600, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlWindow::letterbox(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace deeplight
