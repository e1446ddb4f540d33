/*
 * Locates one CJK collection and one Latin font file, opens them per face and pixel size when
 * first asked, and picks the face that can draw a given character. open() settles the two paths,
 * and font() has nothing to open for a path that was not found. Opened fonts sit in one cache that
 * firstMissingGlyph() and faceForGlyph() both go through. The handles belong to SDL_ttf, so
 * close() has to run while that library is still up.
 */
#include "app/sdl/FontSet.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <vector>

namespace deeplight {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCjkCollection = "NotoSansCJK-Regular.ttc";
constexpr const char* kCjkFiles[] = {kCjkCollection};
constexpr const char* kCjkSystemFiles[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                           "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
                                           "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc"};
constexpr const char* kLatinFiles[] = {"NotoSans-Regular.ttf", "DejaVuSans.ttf"};
constexpr const char* kLatinSystemFiles[] = {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr int kLanguageChinese = 7;
constexpr int kLanguageJapanese = 8;
constexpr int kLanguageKorean = 9;
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kProbePixelSize = 24;

/// The first file that exists: the environment's choice, content/fonts/, the system's.
std::string findFile(const char* envName, const std::string& contentDir, std::span<const char* const> names,
                     std::span<const char* const> systemPaths) {
    // The order of this list is the priority. A variable that is set but empty is skipped, and one
    // naming a file that does not exist falls through to the next candidate without a message.
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv(envName); env && *env) candidates.emplace_back(env);
    // With an empty contentDir the path would become "fonts/..." relative to the working
    // directory, so these names are left out.
    if (!contentDir.empty())
        for (const char* n : names) candidates.push_back(fs::path(contentDir) / "fonts" / n);
    for (const char* p : systemPaths) candidates.emplace_back(p);
    // The error_code overload does not throw, so a path that cannot be examined simply counts as
    // no match.
    std::error_code ec;
    for (const auto& p : candidates)
        if (fs::is_regular_file(p, ec)) return p.string();
    return "";
}

// Latin does not reach this switch, since font() opens it from its own file; the default therefore
// serves Japanese.
int ttcIndex(FontFace face) {
    switch (face) {
        case FontFace::Korean: return FontSet::kTtcIndexKorean;
        case FontFace::Chinese: return FontSet::kTtcIndexSimplifiedChinese;
        default: return FontSet::kTtcIndexJapanese;
    }
}

}  // namespace

FontFace FontSet::faceForLanguage(int language) {
    switch (language) {
        case kLanguageChinese: return FontFace::Chinese;
        case kLanguageJapanese: return FontFace::Japanese;
        case kLanguageKorean: return FontFace::Korean;
        default: return FontFace::Latin;
    }
}

FontFace FontSet::resolve(FontFace face, int language) {
    return face == FontFace::Auto ? faceForLanguage(language) : face;
}

const std::array<FontFace, kFontFaceCount>& FontSet::fallbackChain(FontFace face) {
    using F = FontFace;
    // A row is picked by the face's distance from Latin in the enum, so the rows must stand in the
    // enum's order and the enum values must be consecutive. Auto takes row 0, the Latin one, just
    // as font() treats it.
    static const std::array<FontFace, kFontFaceCount> chains[kFontFaceCount] = {
        {F::Latin, F::Japanese, F::Chinese, F::Korean},
        {F::Japanese, F::Latin, F::Chinese, F::Korean},
        {F::Korean, F::Latin, F::Japanese, F::Chinese},
        {F::Chinese, F::Latin, F::Japanese, F::Korean},
    };
    const int i = face == FontFace::Auto ? 0 : static_cast<int>(face) - static_cast<int>(FontFace::Latin);
    return chains[i];
}

FontSet::~FontSet() { close(); }

// Invalidates the pointers that font() has handed out. The map ends up empty, so a second call,
// such as the destructor's, closes nothing twice.
void FontSet::close() {
    // After TTF_Quit the fonts are gone with the library; closing them would crash.
    if (TTF_WasInit())
        for (auto& [key, f] : fonts_)
            if (f) TTF_CloseFont(f);
    fonts_.clear();
}

// Only looks for the files and opens neither, so a damaged font shows up later as a nullptr from
// font(). The result is read from `error`, which the caller must pass in empty.
bool FontSet::open(const std::string& contentDir, std::string& error) {
    cjkPath_ = findFile("DEEPLIGHT_FONT_CJK", contentDir, kCjkFiles, kCjkSystemFiles);
    latinPath_ = findFile("DEEPLIGHT_FONT_LATIN", contentDir, kLatinFiles, kLatinSystemFiles);
    if (cjkPath_.empty()) error = std::string("no ") + kCjkCollection + " found (install fonts-noto-cjk)";
    else if (latinPath_.empty()) error = "no Latin font found (install fonts-noto-core or fonts-dejavu-core)";
    return error.empty();
}

TTF_Font* FontSet::font(FontFace face, int pixelSize) {
    // No language is known here, so Auto falls back to Latin and shares its cache entries; callers
    // that want the language's face go through resolve() first.
    if (face == FontFace::Auto) face = FontFace::Latin;
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (face == FontFace::Latin) f = latinPath_.empty() ? nullptr : TTF_OpenFont(latinPath_.c_str(), pixelSize);
    else if (!cjkPath_.empty()) f = TTF_OpenFontIndex(cjkPath_.c_str(), pixelSize, ttcIndex(face));
    fonts_[key] = f;  // a failure is remembered too, so it is not retried every frame
    return f;
}

// When the face has no font, the first non-blank character is reported. Malformed UTF-8 counts as
// missing too, because the decoder turns it into the replacement character.
char32_t FontSet::firstMissingGlyph(FontFace face, std::string_view text) {
    TTF_Font* f = font(face, kProbePixelSize);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = nextCodePoint(text, pos);
        if (isBlank(c)) continue;
        if (!f || c == kReplacement || !TTF_GlyphIsProvided32(f, c)) return c;
    }
    return 0;
}

FontFace FontSet::faceForGlyph(FontFace face, char32_t c, int pixelSize) {
    // A blank keeps the text's own face, so a space does not switch fonts or open one.
    if (isBlank(c)) return face;
    for (FontFace candidate : fallbackChain(face)) {
        TTF_Font* f = font(candidate, pixelSize);
        if (f && TTF_GlyphIsProvided32(f, c)) return candidate;
    }
    return face;
}

bool isBlank(char32_t c) { return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == 0x3000; }

// The caller must ensure pos < text.size(), as the first byte is read unchecked. Each return path
// moves pos forward, so a loop over broken text still ends.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // The lead byte gives the number of continuation bytes and the top bits. For C4 85: C4 & E0 is
    // C0, so extra is 1 and cp is 4; then (4 << 6) | 5 gives 0x105, the letter ą.
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else {
        ++pos;
        return kReplacement;
    }
    if (pos + extra >= text.size()) {  // cut off at the end
        pos = text.size();
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        // pos stops on the offending byte, not after it, so that byte is decoded next: in E3 41 42
        // the E3 reads as U+FFFD and the A and B survive.
        if ((b & 0xC0) != 0x80) {
            pos += i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

}  // namespace deeplight
