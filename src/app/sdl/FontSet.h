#pragma once
// The game's fonts: Noto Sans CJK, one face of the collection per language
// (Japanese in the JP face, Korean in KR, Chinese in SC; Latin and Cyrillic in
// JP, whose Western punctuation is proportional), opened per point size on
// first use and kept.
#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace deeplight {

class FontSet {
public:
    /// Faces of the Noto Sans CJK collection, by their index in the .ttc.
    static constexpr int kFaceJapanese = 0;
    static constexpr int kFaceKorean = 1;
    static constexpr int kFaceSimplifiedChinese = 2;
    static constexpr int kFaceLatin = kFaceJapanese;

    /// The face for a language number (1 English ... 7 Chinese, 8 Japanese,
    /// 9 Korean; anything else gets the Latin face).
    static int faceForLanguage(int language);

    FontSet() = default;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    ~FontSet();

    /// Finds the collection: $DEEPLIGHT_FONT, then content/fonts/, then the
    /// system's fonts-noto-cjk. False with a message when none is there.
    bool open(const std::string& contentDir, std::string& error);
    const std::string& path() const { return path_; }
    /// The font of a face at a size in pixels, opened on first use; nullptr
    /// when it cannot be opened (logged by the caller once).
    TTF_Font* font(int face, int pixelSize);
    /// The first code point of UTF-8 `text` that `face` has no glyph for, or 0.
    char32_t firstMissingGlyph(int face, std::string_view text);

private:
    std::string path_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

/// Decodes one code point of UTF-8 at `pos` and moves past it; an invalid
/// byte reads as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace deeplight
