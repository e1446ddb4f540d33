#include "app/sdl/FilmGrain.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/PreferenceStore.h"

namespace deeplight {
namespace {

/// The picture height the texture's texels are laid out for.
constexpr float kReferenceHeight = 1080.0f;
constexpr std::uint32_t kNoiseSeed = 0x67A1;

/// A bell-shaped value of mean 0 from four uniform draws. mt19937's raw
/// output is the same everywhere, unlike the standard distributions'.
float bellSample(std::mt19937& rng) {
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) sum += static_cast<float>(rng()) / 4294967296.0f;
    return sum - 2.0f;
}

/// Mixes each texel with a soft 3x3 blur of itself and its neighbours, so
/// grains are round specks of a pixel or two; wraps at the edges so that the
/// tiles meet without a seam.
std::vector<float> clumped(const std::vector<float>& noise) {
    constexpr int n = FilmGrain::kTextureSize;
    constexpr float kWeights[3] = {1.0f / 4.0f, 2.0f / 4.0f, 1.0f / 4.0f};  // per axis: 1-2-1
    const auto at = [&](int x, int y) { return noise[static_cast<std::size_t>(((y + n) % n) * n + (x + n) % n)]; };
    std::vector<float> out(noise.size());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float blurred = 0.0f;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) blurred += kWeights[dx + 1] * kWeights[dy + 1] * at(x + dx, y + dy);
            out[static_cast<std::size_t>(y * n + x)] = (1.0f - FilmGrain::kClump) * at(x, y) + FilmGrain::kClump * blurred;
        }
    return out;
}

float standardDeviation(const std::vector<float>& values) {
    double sum = 0.0, squares = 0.0;
    for (float v : values) sum += v, squares += static_cast<double>(v) * v;
    const double n = static_cast<double>(values.size());
    const double mean = sum / n;
    return static_cast<float>(std::sqrt(std::max(squares / n - mean * mean, 1e-12)));
}

/// splitmix64's finaliser: neighbouring frames get unrelated offsets.
std::uint64_t scrambled(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

FilmGrain::~FilmGrain() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool FilmGrain::wanted(const PreferenceStore& prefs) { return prefs.getInt(kPreference) == kOn; }

std::uint64_t FilmGrain::frameAt(double realTimeSec) {
    return realTimeSec > 0.0 ? static_cast<std::uint64_t>(realTimeSec * kChangesPerSec) : 0;
}

Vec2 FilmGrain::offsetOf(std::uint64_t frame) {
    const std::uint64_t h = scrambled(frame);
    return {static_cast<float>(h % kTextureSize), static_cast<float>((h >> 32) % kTextureSize)};
}

std::vector<std::uint32_t> FilmGrain::makeNoise() {
    std::mt19937 rng(kNoiseSeed);
    std::vector<float> noise(static_cast<std::size_t>(kTextureSize) * kTextureSize);
    for (float& v : noise) v = bellSample(rng);
    noise = clumped(noise);
    const float sigma = standardDeviation(noise);
    std::vector<std::uint32_t> pixels(noise.size());
    for (std::size_t i = 0; i < noise.size(); ++i) {
        const float opacity = std::min(std::fabs(noise[i]) / sigma * kTypicalOpacity, kMostOpacity);
        const auto alpha = static_cast<std::uint32_t>(std::lround(opacity * 255.0f));
        pixels[i] = (alpha << 24) | (noise[i] > 0.0f ? 0xFFFFFFu : 0u);
    }
    return pixels;
}

bool FilmGrain::ensureTexture() {
    if (texture_) return true;
    if (unavailable_) return false;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTextureSize,
                                 kTextureSize);
    const std::vector<std::uint32_t> pixels = makeNoise();
    if (!texture_ || SDL_UpdateTexture(texture_, nullptr, pixels.data(), kTextureSize * 4) != 0) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        unavailable_ = true;
        return false;
    }
    ++texturesMade_;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return true;
}

void FilmGrain::draw(std::uint64_t frame, Vec2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || !ensureTexture()) return;
    // Whole pixels: tiles that meet exactly, the same picture on every renderer.
    const float scale = screenSize.y / kReferenceHeight;
    const float tile = std::max(1.0f, std::round(kTextureSize * scale));
    const Vec2 offset = offsetOf(frame) * scale;
    for (float y = -std::round(offset.y); y < screenSize.y; y += tile)
        for (float x = -std::round(offset.x); x < screenSize.x; x += tile) {
            const SDL_FRect dst{x, y, tile, tile};
            SDL_RenderCopyF(renderer_, texture_, nullptr, &dst);
        }
}

}  // namespace deeplight
