// Text in nine languages: each language's face has every glyph of its line,
// and drawing the line puts ink on the picture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/LanguageSamples.h"
#include "app/sdl/FontSet.h"

namespace deeplight {
namespace {

class FontSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        std::string error;
        if (!fonts_.open(DEEPLIGHT_SOURCE_DIR "/content", error)) GTEST_SKIP() << error;
    }
    void TearDown() override {
        fonts_.close();
        TTF_Quit();
    }
    FontSet fonts_;
};

TEST_F(FontSetTest, EveryLanguageHasItsOwnFaceForCjk) {
    EXPECT_EQ(FontSet::faceForLanguage(7), FontFace::Chinese);
    EXPECT_EQ(FontSet::faceForLanguage(8), FontFace::Japanese);
    EXPECT_EQ(FontSet::faceForLanguage(9), FontFace::Korean);
    for (int lang : {0, 1, 2, 3, 4, 5, 6, 10}) EXPECT_EQ(FontSet::faceForLanguage(lang), FontFace::Latin) << lang;
    // The faces really are the JP, KR and SC members of the collection.
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts_.font(FontFace::Japanese, 20)), "Noto Sans CJK JP");
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts_.font(FontFace::Korean, 20)), "Noto Sans CJK KR");
    EXPECT_STREQ(TTF_FontFaceFamilyName(fonts_.font(FontFace::Chinese, 20)), "Noto Sans CJK SC");
}

TEST_F(FontSetTest, EveryLanguageLineHasAllItsGlyphsAndDrawsInk) {
    for (int lang = 1; lang <= 9; ++lang) {
        const std::string_view line = kLanguageSamples[lang - 1];
        SCOPED_TRACE(line);
        const FontFace face = FontSet::faceForLanguage(lang);
        EXPECT_EQ(fonts_.firstMissingGlyph(face, line), U'\0');
        TTF_Font* font = fonts_.font(face, 32);
        ASSERT_NE(font, nullptr);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::string(line).c_str(), SDL_Color{255, 255, 255, 255});
        ASSERT_NE(s, nullptr);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        int inked = 0;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) inked += (row[x] >> 24) > 128;
        }
        EXPECT_GT(inked, argb->w * 2) << "too little ink for a line of text";
        SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
    }
}

TEST_F(FontSetTest, AMissingGlyphIsFoundAndTakenFromAnotherFace) {
    // U+E000 is a private-use code point no face fills; a lone continuation
    // byte and a cut-off sequence are broken UTF-8.
    EXPECT_EQ(fonts_.firstMissingGlyph(FontFace::Latin, "ok \xee\x80\x80"), U'\xE000');
    EXPECT_EQ(fonts_.firstMissingGlyph(FontFace::Latin, "ok \x80"), U'\xFFFD');
    EXPECT_EQ(fonts_.firstMissingGlyph(FontFace::Latin, "ok \xe4\xb8"), U'\xFFFD');
    // The CJK collection has no Polish ł; a Polish name in a Japanese line
    // takes it from the Latin font, and kana stay in the Japanese face.
    EXPECT_EQ(fonts_.firstMissingGlyph(FontFace::Japanese, "Łucja"), U'Ł');
    EXPECT_EQ(fonts_.faceForGlyph(FontFace::Japanese, U'Ł', 20), FontFace::Latin);
    EXPECT_EQ(fonts_.faceForGlyph(FontFace::Japanese, U'か', 20), FontFace::Japanese);
    EXPECT_EQ(fonts_.faceForGlyph(FontFace::Latin, U'か', 20), FontFace::Japanese);
}

}  // namespace
}  // namespace deeplight
