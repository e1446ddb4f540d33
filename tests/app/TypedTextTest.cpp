// Text shown character by character (the dialogue box's typing) is laid out
// whole: a partly shown text has the size of the whole one, and what it shows
// sits exactly where the whole text draws it, so no word moves between lines
// while it is typed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/sdl/FontSet.h"
#include "app/sdl/TextRenderer.h"

namespace deeplight {
namespace {

bool inked(const SDL_Surface* s, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    return (row[x] >> 24) > 64;
}

TEST(TypedText, APartlyShownTextDrawsInsideTheWholeTextsLayout) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        FontSet fonts;
        std::string error;
        if (!fonts.open(DEEPLIGHT_SOURCE_DIR "/content", error)) GTEST_SKIP() << error;
        TextRenderer renderer(nullptr, fonts);
        const struct {
            const char* text;
            FontFace face;
        } cases[] = {{"Every corridor is worse than the last one", FontFace::Latin},
                     {"每条走廊都比上一条更糟。尖刺、深渊、黑暗", FontFace::Chinese}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            TextLayoutRequest whole{c.text, c.face, 32, 260, 0};
            SDL_Surface* all = renderer.renderSurface(whole);
            ASSERT_NE(all, nullptr);
            ASSERT_GT(all->h, 40) << "the case wraps onto several lines";
            int allInk = 0;
            for (int y = 0; y < all->h; ++y) {
                for (int x = 0; x < all->w; ++x) allInk += inked(all, x, y) ? 1 : 0;
            }
            for (const int visible : {3, 12, 18}) {
                TextLayoutRequest part = whole;
                part.visibleCodepoints = visible;
                SDL_Surface* shown = renderer.renderSurface(part);
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->w, all->w);
                EXPECT_EQ(shown->h, all->h);
                int ink = 0, astray = 0;
                for (int y = 0; y < shown->h; ++y) {
                    for (int x = 0; x < shown->w; ++x) {
                        if (!inked(shown, x, y)) continue;
                        ++ink;
                        astray += inked(all, x, y) ? 0 : 1;
                    }
                }
                EXPECT_GT(ink, 0);
                EXPECT_LT(ink, allInk) << "only part of the text shows";
                EXPECT_LE(astray, ink / 50) << visible << " characters draw where the whole text has none";
                SDL_FreeSurface(shown);
            }
            SDL_FreeSurface(all);
        }
        fonts.close();
    }
    TTF_Quit();
}

}  // namespace
}  // namespace deeplight
