/*
 * Turns text requests into white textures and keeps them while they are in use. texture() looks a
 * request up by its hash; on a miss renderSurface() has layout() break the text into lines of
 * single-face runs, lets keepVisible() trim them, and blits the runs onto one surface, which is
 * then uploaded. endFrame() advances the frame count that ages the entries, so it has to run once
 * a frame or nothing is dropped. The cache owns the returned textures, so callers should ask again
 * each frame instead of keeping the pointer.
 */
#include "app/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace deeplight {
namespace {

/// Chinese and Japanese break between any two characters; Korean, like the
/// Latin scripts, breaks at spaces.
bool breaksAnywhere(char32_t c) {
    // Hangul syllables (U+AC00 to U+D7A3) lie outside these ranges, which is what makes Korean
    // wrap at spaces.
    return (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

/// Punctuation that must not start a line (it closes what came before).
bool closesLine(char32_t c) {
    constexpr char32_t kClosers[] = {U'、', U'。', U'，', U'．', U'！', U'？', U'）', U'」', U'』', U'】', U'〉',
                                     U'》', U'：', U'；', U'ー', U'ッ', U'っ', U'…', U',', U'.', U'!', U'?', U')'};
    return std::find(std::begin(kClosers), std::end(kClosers), c) != std::end(kClosers);
}

// Writes one to four bytes, the lead byte holding the top bits and the others six bits apiece.
// U+3042 takes the three-byte branch and becomes E3 81 82. Expects a code point of at most
// U+10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

/// A piece that is never broken inside: a word and the spaces after it.
struct Piece {
    std::vector<std::pair<FontFace, char32_t>> glyphs;
    // Blanks at the end of `glyphs`. A glyph that is not blank starts a new piece after a blank,
    // so blanks cannot stand in front of ink within a piece; leading blanks form a piece of their
    // own.
    std::size_t trailingBlanks = 0;
};

}  // namespace

TextRenderer::~TextRenderer() {
    for (auto& [key, e] : cache_) release(e);
}

// Measures the run as a whole, so kerning between its glyphs counts. A missing font or an empty
// run is 0 wide.
int TextRenderer::runWidth(const Run& run, int pixelSize) {
    TTF_Font* f = fonts_.font(run.face, pixelSize);
    int w = 0, h = 0;
    if (f && !run.utf8.empty()) TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h);
    return w;
}

std::vector<TextRenderer::Line> TextRenderer::layout(const TextLayoutRequest& r) {
    // Pieces of each paragraph; a paragraph ends at "\n".
    std::vector<std::vector<Piece>> paragraphs(1);
    // Every paragraph starts with one empty piece, so back().back() below is valid and an empty
    // paragraph still yields a line.
    paragraphs.back().emplace_back();
    std::size_t pos = 0;
    char32_t previous = 0;
    while (pos < r.text.size()) {
        const char32_t c = nextCodePoint(r.text, pos);
        if (c == U'\r') continue;
        if (c == U'\n') {
            paragraphs.emplace_back().emplace_back();
            previous = 0;
            continue;
        }
        Piece* piece = &paragraphs.back().back();
        const bool blank = isBlank(c);
        // A break is allowed after blanks and on either side of a CJK character, except before
        // closing punctuation. "ab 漢字。" gives the pieces "ab ", "漢" and "字。".
        const bool breakBefore = !blank && ((piece->trailingBlanks > 0) ||
                                            ((breaksAnywhere(c) || breaksAnywhere(previous)) && previous != 0 &&
                                             !closesLine(c)));
        if (breakBefore && !piece->glyphs.empty()) piece = &paragraphs.back().emplace_back();
        piece->glyphs.emplace_back(fonts_.faceForGlyph(r.face, c, r.pixelSize), c);
        if (blank) ++piece->trailingBlanks;
        previous = c;
    }
    std::vector<Line> lines;
    for (const auto& pieces : paragraphs) {
        Line line;
        std::vector<std::pair<FontFace, char32_t>> glyphs;  // of the line being filled
        // Joins neighbouring glyphs of one face into runs and measures them, leaving off the last
        // `dropTrailing` glyphs so that blanks at a line's end do not shift centred or
        // right-aligned text.
        const auto build = [&](const std::vector<std::pair<FontFace, char32_t>>& g, std::size_t dropTrailing) {
            Line l;
            // Written as a sum because g.size() - dropTrailing would wrap around if it went below
            // zero.
            for (std::size_t i = 0; i + dropTrailing < g.size(); ++i) {
                if (l.runs.empty() || l.runs.back().face != g[i].first) l.runs.push_back({g[i].first, {}});
                appendUtf8(l.runs.back().utf8, g[i].second);
            }
            for (const Run& run : l.runs) l.width += runWidth(run, r.pixelSize);
            return l;
        };
        std::size_t lastTrailing = 0;
        for (const Piece& p : pieces) {
            auto candidate = glyphs;
            candidate.insert(candidate.end(), p.glyphs.begin(), p.glyphs.end());
            // The new piece's own trailing blanks do not count, so a word fits even if the space
            // after it would not.
            Line fitted = build(candidate, p.trailingBlanks);
            // Greedy filling: with words 40 wide, spaces 5 and a limit of 100, "aaa bbb" is 85 and
            // fits, but a third word makes 130 and opens the next line. A piece wider than the
            // limit stays whole on its own line, since an empty line has nothing to push out
            // first.
            if (r.wrapWidthPx > 0 && fitted.width > r.wrapWidthPx && !glyphs.empty()) {
                lines.push_back(build(glyphs, lastTrailing));
                candidate = p.glyphs;
            }
            glyphs = std::move(candidate);
            lastTrailing = p.trailingBlanks;
        }
        lines.push_back(build(glyphs, lastTrailing));
    }
    return lines;
}

// The caller owns the surface and frees it with SDL_FreeSurface().
SDL_Surface* TextRenderer::renderSurface(const TextLayoutRequest& r) {
    TTF_Font* primary = fonts_.font(r.face, r.pixelSize);
    if (r.text.empty() || !primary) return nullptr;
    std::vector<Line> lines = layout(r);
    // Trimmed after the layout, so words do not jump to other lines or positions while a text is
    // revealed bit by bit.
    if (r.visibleCodepoints >= 0) keepVisible(lines, r.text, r.visibleCodepoints);
    // At least 1, because a text of blanks alone has lines of width 0.
    int width = 1;
    for (const Line& l : lines) width = std::max(width, l.width);
    const int skip = TTF_FontLineSkip(primary);
    const int ascent = TTF_FontAscent(primary);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, skip * static_cast<int>(lines.size()), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // For a 120 wide line in a 200 wide text, x starts at 0, 40 or 80.
        int x = r.horizontalAlign == 1 ? (width - line.width) / 2 : r.horizontalAlign == 2 ? width - line.width : 0;
        for (const Run& run : line.runs) {
            TTF_Font* f = fonts_.font(run.face, r.pixelSize);
            SDL_Surface* glyphs = f ? TTF_RenderUTF8_Blended(f, run.utf8.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
            if (!glyphs) continue;
            // Runs of other faces sit on the same baseline as the line's own face.
            SDL_Rect dst{x, static_cast<int>(i) * skip + ascent - TTF_FontAscent(f), glyphs->w, glyphs->h};
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);  // copy glyph alpha as it is
            SDL_BlitSurface(glyphs, nullptr, out, &dst);
            x += glyphs->w;
            SDL_FreeSurface(glyphs);
        }
    }
    return out;
}

void TextRenderer::keepVisible(std::vector<Line>& lines, std::string_view text, int visible) {
    // The layout drops line breaks and the blanks where lines wrap, so count
    // what shows: the glyphs that are not blank among the first `visible`.
    int inked = 0;
    std::size_t pos = 0;
    // For "Hi you" and 4 visible code points this counts H, i and y, so 3.
    for (int i = 0; i < visible && pos < text.size(); ++i) inked += isBlank(nextCodePoint(text, pos)) ? 0 : 1;
    for (Line& line : lines) {
        for (Run& run : line.runs) {
            std::size_t at = 0;
            while (at < run.utf8.size() && inked > 0) {
                if (!isBlank(nextCodePoint(run.utf8, at))) --inked;
            }
            // Where the count runs out, `at` is just past the last glyph to show. For later runs
            // the loop above does not start, `at` stays 0 and they are emptied.
            run.utf8.resize(inked > 0 ? run.utf8.size() : at);  // the line keeps its laid-out width
        }
    }
}

std::uint64_t TextRenderer::keyOf(const TextLayoutRequest& r) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    const auto mix = [&h](const void* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    };
    // Copied into a plain array so that neither padding nor the text's address gets into the hash;
    // the text goes in by its bytes.
    const int numbers[] = {static_cast<int>(r.face), r.pixelSize, r.wrapWidthPx, r.horizontalAlign, r.visibleCodepoints};
    mix(numbers, sizeof numbers);
    mix(r.text.data(), r.text.size());
    return h;
}

void TextRenderer::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
}

SDL_Texture* TextRenderer::texture(const TextLayoutRequest& request, int& w, int& h) {
    w = h = 0;
    if (request.text.empty()) return nullptr;
    TextLayoutRequest r = request;
    // Clamped before hashing, so sizes 600 and 512 share one entry.
    r.pixelSize = std::clamp(r.pixelSize, kMinPixelSize, kMaxPixelSize);
    Entry& e = cache_[keyOf(r)];
    // The stored request's view points at an earlier caller's text, which may be gone. It is
    // replaced by the entry's own copy before anything compares it.
    TextLayoutRequest held = e.request;
    held.text = e.text;
    if (e.lastUsed == 0 || !(held == r)) {  // new, or another text with the same hash
        release(e);
        e.text = std::string(r.text);
        e.request = r;
        e.w = e.h = 0;
        // A failed render is kept as well, with a null texture, and is not retried while the entry
        // stays in use.
        if (SDL_Surface* s = renderSurface(r)) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.w = s->w;
            e.h = s->h;
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
    }
    e.lastUsed = frame_ + 1;  // 0 marks an entry never filled
    w = e.w;
    h = e.h;
    return e.texture;
}

void TextRenderer::endFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The difference is the number of endFrame() calls since the last use: a text drawn at
        // frame 10 has lastUsed 11 and goes at the 121st call, when 131 + 1 - 11 = 121.
        if (frame_ + 1 - it->second.lastUsed > kUnusedFramesKept) {
            release(it->second);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace deeplight
