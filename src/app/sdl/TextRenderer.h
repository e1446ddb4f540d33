#pragma once
// Lays out and draws UI text: lines broken at "\n" and, when wrapping, at
// spaces or between CJK characters to fit the box; each run of characters in
// the first face of the fallback chain that has them; the result kept as a
// texture while it is drawn (white, tinted per draw, so a colour fade costs
// nothing).
#include <SDL_render.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/sdl/FontSet.h"

namespace deeplight {

struct TextLayoutRequest {
    std::string_view text;
    FontFace face = FontFace::Latin;  ///< resolved (not Auto)
    int pixelSize = 36;               ///< em size in picture pixels
    int wrapWidthPx = 0;              ///< 0: no wrapping
    int horizontalAlign = 0;          ///< lines inside the text: 0 left, 1 centred, 2 right
    int visibleCodepoints = -1;       ///< draw only the first this many code points of the laid-out text; -1 all
    bool operator==(const TextLayoutRequest&) const = default;
};

class TextRenderer {
public:
    /// Textures not drawn for this many frames are freed.
    static constexpr int kUnusedFramesKept = 120;
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;

    TextRenderer(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    /// The white texture of a text (nullptr for empty text); its size in `w`, `h`.
    SDL_Texture* texture(const TextLayoutRequest& request, int& w, int& h);
    /// Renders a text into a new ARGB surface (white glyphs); nullptr when empty.
    SDL_Surface* renderSurface(const TextLayoutRequest& request);
    /// Frees what was not drawn lately; call once a frame.
    void endFrame();
    std::size_t cachedCount() const { return cache_.size(); }

private:
    struct Run {
        FontFace face;
        std::string utf8;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
        std::string text;              // with the rest of the request, to tell a hash collision
        TextLayoutRequest request;     // compared with its text taken from `text`
    };
    std::vector<Line> layout(const TextLayoutRequest& request);
    /// Cuts the laid-out runs after the glyphs of the first `visible` code points of `text`.
    static void keepVisible(std::vector<Line>& lines, std::string_view text, int visible);
    int runWidth(const Run& run, int pixelSize);
    /// A hash of the request, so that a frame's look-ups allocate nothing.
    static std::uint64_t keyOf(const TextLayoutRequest& request);
    void release(Entry& e);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::unordered_map<std::uint64_t, Entry> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace deeplight
