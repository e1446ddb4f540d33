#pragma once
// What the front end itself draws over the game's finished frame: the film
// grain while the player's "fx" preference asks for it, then a banner with
// the loop's notice for the player (why a scene could not be opened) while
// it is up.
#include <SDL_render.h>

#include "app/sdl/FilmGrain.h"
#include "platform/Math.h"

namespace deeplight {

class Engine;
class PlayerNotice;
class TextRenderer;

class OverlayDrawer {
public:
    /// Laid out on the 1920x1080 picture, scaled to the picture drawn.
    static constexpr float kReferenceHeight = 1080.0f;
    static constexpr int kNoticeTextPx = 34;
    static constexpr float kNoticeMarginPx = 60.0f;   ///< left and right of the text
    static constexpr float kNoticePaddingPx = 22.0f;  ///< above and below it

    OverlayDrawer(SDL_Renderer* renderer, TextRenderer& text) : renderer_(renderer), text_(text), grain_(renderer) {}
    /// Everything over the frame just drawn; `notice` may be nullptr. The
    /// grain is read from the engine's preferences every frame, so the menu's
    /// toggle shows at once.
    void draw(Engine& engine, const PlayerNotice* notice, Vec2 screenSize);
    /// A strip across the top of the picture with the notice's text, fading
    /// out with it; nothing when no notice is up at `nowSec`.
    void drawNotice(const PlayerNotice& notice, double nowSec, Vec2 screenSize);

private:
    SDL_Renderer* renderer_;
    TextRenderer& text_;
    FilmGrain grain_;
};

}  // namespace deeplight
