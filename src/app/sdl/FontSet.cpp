#include "app/sdl/FontSet.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace deeplight {
namespace {

constexpr const char* kCollectionName = "NotoSansCJK-Regular.ttc";
constexpr const char* kSystemFontDirs[] = {
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/noto-cjk",
    "/usr/share/fonts/google-noto-cjk",
};
constexpr int kLanguageChinese = 7;
constexpr int kLanguageJapanese = 8;
constexpr int kLanguageKorean = 9;
constexpr char32_t kReplacement = 0xFFFD;

bool isSpace(char32_t c) { return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == 0x3000; }

}  // namespace

int FontSet::faceForLanguage(int language) {
    switch (language) {
        case kLanguageChinese: return kFaceSimplifiedChinese;
        case kLanguageJapanese: return kFaceJapanese;
        case kLanguageKorean: return kFaceKorean;
        default: return kFaceLatin;
    }
}

FontSet::~FontSet() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

bool FontSet::open(const std::string& contentDir, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("DEEPLIGHT_FONT"); env && *env) candidates.emplace_back(env);
    if (!contentDir.empty()) candidates.push_back(fs::path(contentDir) / "fonts" / kCollectionName);
    for (const char* dir : kSystemFontDirs) candidates.push_back(fs::path(dir) / kCollectionName);
    std::error_code ec;
    for (const auto& p : candidates) {
        if (fs::is_regular_file(p, ec)) {
            path_ = p.string();
            return true;
        }
    }
    error = std::string("no ") + kCollectionName + " found (install fonts-noto-cjk, or set DEEPLIGHT_FONT)";
    return false;
}

TTF_Font* FontSet::font(int face, int pixelSize) {
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = path_.empty() ? nullptr : TTF_OpenFontIndex(path_.c_str(), pixelSize, face);
    fonts_[key] = f;  // a failure is remembered too, so it is not retried every frame
    return f;
}

char32_t FontSet::firstMissingGlyph(int face, std::string_view text) {
    constexpr int kProbeSize = 24;
    TTF_Font* f = font(face, kProbeSize);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = nextCodePoint(text, pos);
        if (isSpace(c)) continue;
        if (!f || c == kReplacement || !TTF_GlyphIsProvided32(f, c)) return c;
    }
    return 0;
}

char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) { ++pos; return b0; }
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else { ++pos; return kReplacement; }
    if (pos + extra >= text.size()) {  // cut off at the end
        pos = text.size();
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) { pos += i; return kReplacement; }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

}  // namespace deeplight
