/*
 * Lays film grain and then the player's notice over a finished frame. One reading of the real-time
 * clock drives both the grain's frame and the notice's fade. Sizes are given for a 1080-pixel-high
 * picture and scaled by the actual height.
 */
#include "app/sdl/OverlayDrawer.h"

#include <cmath>

#include "app/PlayerNotice.h"
#include "app/sdl/TextRenderer.h"
#include "platform/Engine.h"

namespace deeplight {
namespace {

constexpr SDL_Color kNoticeBackground{24, 20, 16, 220};
constexpr SDL_Color kNoticeTextColour{255, 226, 150, 255};

// Expects an opacity of 0..1, since a larger product may not fit a byte: 220 at half opacity gives
// 110.
Uint8 faded(Uint8 alpha, float opacity) { return static_cast<Uint8>(std::lround(alpha * opacity)); }

}  // namespace

void OverlayDrawer::draw(Engine& engine, const PlayerNotice* notice, Vec2 screenSize) {
    const double now = engine.clock().realTime();
    // Under the banner: the grain belongs to the picture, the notice does not.
    if (FilmGrain::wanted(engine.prefs())) grain_.draw(FilmGrain::frameAt(now), screenSize);
    if (notice) drawNotice(*notice, now, screenSize);
}

void OverlayDrawer::drawNotice(const PlayerNotice& notice, double nowSec, Vec2 screenSize) {
    const float opacity = notice.opacity(nowSec);
    if (opacity <= 0.0f) return;
    // On a 1280x720 picture the scale is 2/3: margins of 40, text of 23 pixels and a text width of
    // 1200.
    const float scale = screenSize.y / kReferenceHeight;
    const float margin = kNoticeMarginPx * scale;
    const TextLayoutRequest request{notice.text(), FontFace::Latin,
                                    static_cast<int>(std::lround(kNoticeTextPx * scale)),
                                    static_cast<int>(screenSize.x - 2.0f * margin), /*horizontalAlign=*/1};
    int w = 0, h = 0;
    SDL_Texture* texture = text_.texture(request, w, h);
    if (!texture) return;
    const float padding = kNoticePaddingPx * scale;
    // The height follows the text as laid out, so a taller notice gets a taller strip.
    const SDL_FRect strip{0.0f, 0.0f, screenSize.x, static_cast<float>(h) + 2.0f * padding};
    // Without blending, the fill would ignore its alpha and cover the picture completely.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, kNoticeBackground.r, kNoticeBackground.g, kNoticeBackground.b,
                           faded(kNoticeBackground.a, opacity));
    SDL_RenderFillRectF(renderer_, &strip);
    // Colour and alpha modulation belong to the texture, not the renderer's draw colour, so the
    // fade is applied a second time here.
    SDL_SetTextureColorMod(texture, kNoticeTextColour.r, kNoticeTextColour.g, kNoticeTextColour.b);
    SDL_SetTextureAlphaMod(texture, faded(kNoticeTextColour.a, opacity));
    // Whole pixels keep the glyphs sharp.
    const SDL_FRect dst{std::round((screenSize.x - static_cast<float>(w)) * 0.5f), std::round(padding),
                        static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

}  // namespace deeplight
