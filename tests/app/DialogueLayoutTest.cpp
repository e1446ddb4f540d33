// Every story text fits the box that shows it, in every language, wrapped the
// way the front end wraps it (at spaces; Chinese and Japanese between
// characters): no line of a conversation, terminal or note runs out of its box.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/sdl/FontSet.h"
#include "app/sdl/TextRenderer.h"
#include "dialogue/Translations.h"

namespace deeplight {
namespace {

/// A family of texts and the text box of the template that shows them, in
/// reference pixels (a 1080-high picture draws them one to one).
struct TextBox {
    const char* idPrefix;
    int fontSize;
    int width;
    int height;
};

// content/templates/DialogueBox.json (Window/Text), Terminal.json, Note.json,
// HintZone.json and SpeechBubble.json (Panel/Text).
constexpr TextBox kBoxes[] = {
    {"dialogue/", 34, 1350, 154},
    {"story/terminal.", 36, 1244, 210},
    {"story/note.", 36, 1044, 180},
    {"story/hint.", 34, 1044, 110},
    {"story/bubble.", 38, 644, 60},
};

TEST(DialogueLayout, EveryStoryTextFitsItsBoxInEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    {
        FontSet fonts;
        std::string error;
        if (!fonts.open(DEEPLIGHT_SOURCE_DIR "/content", error)) GTEST_SKIP() << error;
        TextRenderer renderer(nullptr, fonts);  // lays out into surfaces only
        const Translations all = Translations::read(DEEPLIGHT_SOURCE_DIR "/content/locale");
        int checked = 0;
        for (int language = 1; language <= Translations::kLanguages; ++language) {
            for (const auto& [id, text] : all.language(language).entries()) {
                for (const TextBox& box : kBoxes) {
                    if (id.rfind(box.idPrefix, 0) != 0) continue;
                    TextLayoutRequest request{text, FontSet::faceForLanguage(language), box.fontSize, box.width, 0};
                    SDL_Surface* s = renderer.renderSurface(request);
                    ASSERT_NE(s, nullptr) << id;
                    EXPECT_LE(s->h, box.height) << Translations::kCodes[language - 1] << ".po \"" << id
                                                << "\" needs " << s->h << " px: \"" << text << "\"";
                    EXPECT_LE(s->w, box.width) << id;
                    SDL_FreeSurface(s);
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 9 * 100);
        fonts.close();
    }
    TTF_Quit();
}

}  // namespace
}  // namespace deeplight
