#pragma once
// The film grain of the main menu's option, drawn by the front end over the
// whole picture while the stored "fx" is 1: fine monochrome noise of low
// opacity that changes 24 times a second, like the grain of projected film.
// The noise is one small texture made once from a fixed seed and tiled over
// the picture at an offset that follows the grain frame, so a steady frame
// creates nothing and the same moment always shows the same grain
// (headless screenshots repeat).
#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/PreferenceKeys.h"

namespace deeplight {

class PreferenceStore;

class FilmGrain {
public:
    /// The menu's stored switch: 1 shows the grain; absent or any other value does not.
    static constexpr std::string_view kPreference = prefkeys::kFilmGrain;
    static constexpr int kOn = 1;
    /// Side of the noise texture, texels; one texel is one pixel of a 1080-high picture.
    static constexpr int kTextureSize = 256;
    /// New grain this many times a second of real time.
    static constexpr double kChangesPerSec = 24.0;
    /// Opacity of a typical grain (one standard deviation of the noise), and the most any grain gets.
    static constexpr float kTypicalOpacity = 0.035f;
    static constexpr float kMostOpacity = 0.1f;
    /// Share of a texel's noise that comes from a blur over its neighbours:
    /// grains of about two pixels, as film has, rather than single-pixel static.
    static constexpr float kClump = 0.7f;

    explicit FilmGrain(SDL_Renderer* renderer) : renderer_(renderer) {}
    FilmGrain(const FilmGrain&) = delete;
    FilmGrain& operator=(const FilmGrain&) = delete;
    ~FilmGrain();

    /// Whether the player's preferences ask for grain.
    static bool wanted(const PreferenceStore& prefs);
    /// The grain frame shown at `realTimeSec`.
    static std::uint64_t frameAt(double realTimeSec);
    /// Where grain frame `frame` starts the tiling, texels (0 .. kTextureSize - 1 each way).
    static Vec2 offsetOf(std::uint64_t frame);
    /// The texture's ARGB8888 pixels: white or black by the noise's sign,
    /// alpha by its size. The same on every run.
    static std::vector<std::uint32_t> makeNoise();

    /// Grain frame `frame` over the whole `screenSize` picture; makes the
    /// texture on first use. Nothing when the renderer cannot make it.
    void draw(std::uint64_t frame, Vec2 screenSize);
    /// Textures made so far (one, once the grain was first drawn).
    int texturesMade() const { return texturesMade_; }

private:
    bool ensureTexture();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool unavailable_ = false;  // creating the texture failed: not tried again every frame
    int texturesMade_ = 0;
};

}  // namespace deeplight
