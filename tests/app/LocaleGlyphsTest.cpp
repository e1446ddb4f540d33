// Every text of the PO files draws in its language's face without a
// missing-glyph box: a translation that uses a character its face lacks
// fails here, not on a player's screen.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "app/sdl/FontSet.h"
#include "dialogue/Translations.h"

namespace deeplight {
namespace {

TEST(LocaleGlyphs, EveryTextDrawsInItsLanguagesFaceWithoutAMissingGlyph) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    FontSet fonts;
    std::string error;
    if (!fonts.open(DEEPLIGHT_SOURCE_DIR "/content", error)) {
        TTF_Quit();
        GTEST_SKIP() << error;
    }
    const Translations all = Translations::read(DEEPLIGHT_SOURCE_DIR "/content/locale");
    ASSERT_TRUE(all.problems().empty()) << all.problems().front();
    int checked = 0;
    for (int language = 1; language <= Translations::kLanguages; ++language) {
        const FontFace face = FontSet::faceForLanguage(language);
        for (const auto& [id, text] : all.language(language).entries()) {
            const char32_t missing = fonts.firstMissingGlyph(face, text);
            EXPECT_EQ(missing, U'\0') << Translations::kCodes[language - 1] << ".po \"" << id << "\": U+" << std::hex
                                      << static_cast<unsigned>(missing) << " in \"" << text << "\"";
            ++checked;
        }
    }
    EXPECT_GT(checked, 9 * 100);
    fonts.close();
    TTF_Quit();
}

}  // namespace
}  // namespace deeplight
