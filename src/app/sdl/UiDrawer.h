#pragma once
// Draws the screen layers over the world: canvases with their images (tinted,
// part-filled) and texts (the face of the chosen language, wrapped and
// aligned in their boxes), and full-screen overlays, in their sort order.
// Canvas units have y up; the picture has y down.
#include <SDL_render.h>

#include "app/sdl/GeometryBatch.h"
#include "platform/ui/UIImage.h"

namespace deeplight {

struct DrawList;
struct CanvasDraw;
struct UiDrawItem;
class FullScreenOverlay;
class SpriteStore;
class TextRenderer;
class TouchControls;

class UiDrawer {
public:
    UiDrawer(SDL_Renderer* renderer, SpriteStore& sprites, TextRenderer& text)
        : renderer_(renderer), sprites_(sprites), text_(text), batch_(renderer) {}

    /// Canvases and overlays of `list`; `language` picks the face of Auto texts.
    void draw(const DrawList& list, Vec2 screenSize, int language);
    /// The touch controls, when they are shown.
    void drawTouchControls(const TouchControls& touch, Vec2 screenSize);

private:
    void drawCanvas(const DrawList& list, const CanvasDraw& canvas, Vec2 screenSize, int language);
    void drawImage(const UiDrawItem& item, float scale, float screenH);
    /// The frame around a selected or hovered button, outside its box.
    void drawOutline(const UiDrawItem& item, float scale, float screenH);
    void drawText(const UiDrawItem& item, float scale, float screenH, int language);
    void drawOverlay(const FullScreenOverlay& overlay, Vec2 screenSize);

    SDL_Renderer* renderer_;
    SpriteStore& sprites_;
    TextRenderer& text_;
    GeometryBatch batch_;
    ImageGeometry geometry_;
};

}  // namespace deeplight
