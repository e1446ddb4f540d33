#pragma once
// The game's fonts. Chinese, Japanese and Korean each get their own face of
// the Noto Sans CJK collection (SC, JP, KR), so a character shared by the
// three scripts takes the shape its readers expect. Latin and Cyrillic get a
// Latin font (Noto Sans, else DejaVu Sans): the CJK collection lacks Polish
// letters such as ą, ł and ź. A glyph that a text's face lacks is taken from
// the next face that has it (a Polish name in a Japanese line still shows).
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/UIText.h"

typedef struct _TTF_Font TTF_Font;

namespace deeplight {

/// Faces that draw (FontFace::Auto is resolved by the language first).
inline constexpr int kFontFaceCount = 4;

class FontSet {
public:
    /// Faces of the Noto Sans CJK collection, by their index in the .ttc.
    static constexpr int kTtcIndexJapanese = 0;
    static constexpr int kTtcIndexKorean = 1;
    static constexpr int kTtcIndexSimplifiedChinese = 2;

    /// The face for a language number (1 English ... 6 Italian: Latin,
    /// 7 Chinese, 8 Japanese, 9 Korean; anything else: Latin).
    static FontFace faceForLanguage(int language);
    /// The face a text element draws with: its own, or for Auto the language's.
    static FontFace resolve(FontFace face, int language);
    /// Faces to try for a glyph, the text's own face first.
    static const std::array<FontFace, kFontFaceCount>& fallbackChain(FontFace face);

    FontSet() = default;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    /// Closes the fonts; call close() before TTF_Quit.
    ~FontSet();
    void close();

    /// Finds the font files: $DEEPLIGHT_FONT_CJK / $DEEPLIGHT_FONT_LATIN,
    /// then content/fonts/, then the system's fonts. False with a message
    /// when the CJK collection or every Latin font is missing.
    bool open(const std::string& contentDir, std::string& error);
    const std::string& cjkPath() const { return cjkPath_; }
    const std::string& latinPath() const { return latinPath_; }
    /// The font of a face at a size in pixels, opened on first use; nullptr
    /// when it cannot be opened.
    TTF_Font* font(FontFace face, int pixelSize);
    /// The first code point of UTF-8 `text` (spaces aside) that `face`
    /// itself has no glyph for, or 0.
    char32_t firstMissingGlyph(FontFace face, std::string_view text);
    /// The face that draws `c` for a text in `face`: the first of its chain
    /// that has the glyph, else `face` (which then draws its missing box).
    FontFace faceForGlyph(FontFace face, char32_t c, int pixelSize);

private:
    std::string cjkPath_;
    std::string latinPath_;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
};

/// Decodes one code point of UTF-8 at `pos` and moves past it; an invalid
/// or cut-off sequence reads as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);
/// Spaces that need no glyph (space, tab, line breaks, ideographic space).
bool isBlank(char32_t c);

}  // namespace deeplight
