/*
 * Draws what lies over the game picture: full-screen overlays, canvases of images and text, and
 * the touch controls. Images are collected as triangles in batch_, while outlines, text and
 * overlays go straight to the renderer; the batch is therefore flushed before direct drawing
 * within a canvas and at its end, or the list's order would be lost. Canvas boxes are in canvas
 * units with y pointing up, so they are multiplied by the canvas scale and flipped against the
 * screen height.
 */
#include "app/sdl/UiDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/TouchControls.h"
#include "app/sdl/SpriteStore.h"
#include "app/sdl/TextRenderer.h"
#include "platform/render/DrawList.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/ui/UIText.h"

namespace deeplight {
namespace {

// Factors on the controls' overall opacity, for a control at rest and one held down.
constexpr float kTouchIdleOpacity = 0.55f;
constexpr float kTouchPressedOpacity = 0.95f;

/// 0 left, 1 centre, 2 right; and 0 top, 1 middle, 2 bottom.
int columnOf(TextAlignment a) { return static_cast<int>(a) % 3; }
// Relies on TextAlignment counting row by row, three to a row: the value 5 is column 2, row 1, so
// right and middle.
int rowOf(TextAlignment a) { return static_cast<int>(a) / 3; }

}  // namespace

void UiDrawer::draw(const DrawList& list, Vec2 screenSize, int language) {
    for (const ScreenLayer& layer : list.screen) {
        if (layer.overlay) drawOverlay(*layer.overlay, screenSize);
        else if (layer.canvas) drawCanvas(list, *layer.canvas, screenSize, language);
    }
}

void UiDrawer::drawOverlay(const FullScreenOverlay& overlay, Vec2 screenSize) {
    const SDL_Color c = toSdlColor(overlay.drawnColor());
    if (c.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect all{0, 0, screenSize.x, screenSize.y};
    SDL_RenderFillRectF(renderer_, &all);
}

void UiDrawer::drawCanvas(const DrawList& list, const CanvasDraw& canvas, Vec2 screenSize, int language) {
    for (std::size_t i = 0; i < canvas.itemCount; ++i) {
        // A canvas owns a contiguous range of the shared item list. An item with an image does not
        // draw its text, and its outline appears even when the image itself is fully transparent.
        const UiDrawItem& item = list.uiItems[canvas.firstItem + i];
        if (item.image) {
            drawImage(item, canvas.scale, screenSize.y);
            if (item.outline.a > 0.0f) drawOutline(item, canvas.scale, screenSize.y);
        }
        else if (item.text) drawText(item, canvas.scale, screenSize.y, language);
    }
    // drawOverlay() does not flush, so images left pending here would land on top of a later
    // overlay.
    batch_.flush();
}

void UiDrawer::drawImage(const UiDrawItem& item, float scale, float screenH) {
    const UIImage& image = *item.image;
    const Color color = multiply(image.color, item.tint);
    if (color.a <= 0.0f) return;
    // The item's sprite, if set, replaces the image's own.
    const SpriteId& sprite = item.sprite ? *item.sprite : image.sprite;
    const SpriteFrame* f = sprite.empty() ? nullptr : &sprites_.sprite(sprite);
    SDL_Texture* texture = f ? f->texture : nullptr;
    const Vec2 pixels = f ? f->size() : item.box.size;
    image.buildGeometry(item.box, pixels, geometry_);
    // A missing sprite has texture size 0; dividing by 1 instead keeps the coordinates finite.
    const float tw = f && f->textureW > 0 ? static_cast<float>(f->textureW) : 1.0f;
    const float th = f && f->textureH > 0 ? static_cast<float>(f->textureH) : 1.0f;
    // No sprite name means a plain box in the image's colour; a name without a texture means a
    // missing picture, shown in magenta.
    const SDL_Color c = toSdlColor(f && !texture ? Color{1.0f, 0.0f, 1.0f, 1.0f} : color);
    batch_.use(texture);
    for (std::size_t i = 0; i < geometry_.positions.size(); ++i) {
        const Vec2 p = geometry_.positions[i];
        Vec2 uv{0, 0};
        // Maps the sprite's own 0 to 1 range into its part of the texture: with x 64, width 32 and
        // a 256 wide texture, 0.5 becomes (64 + 16) / 256 = 0.3125.
        if (f) uv = {(f->rect.x + geometry_.uvs[i].x * f->rect.w) / tw, (f->rect.y + geometry_.uvs[i].y * f->rect.h) / th};
        const int v = batch_.addVertex({p.x * scale, screenH - p.y * scale}, uv, c);
        // Positions come as separate triangles, so every third vertex completes one. The indices v
        // - 2 and v - 1 need addVertex() to number vertices consecutively.
        if (i % 3 == 2) batch_.addTriangle(v - 2, v - 1, v);
    }
}

void UiDrawer::drawOutline(const UiDrawItem& item, float scale, float screenH) {
    batch_.flush();  // over the button's own image
    // At least one pixel, so a thin outline survives a small scale. It lies outside the box: 2
    // units at scale 1.5 are 3 pixels, and a 150 pixel wide box gets a 156 pixel frame.
    const float w = std::max(1.0f, item.outlineWidth * scale);
    const float left = item.box.min.x * scale - w;
    const float top = screenH - item.box.max().y * scale - w;
    const float width = item.box.size.x * scale + 2.0f * w;
    const float height = item.box.size.y * scale + 2.0f * w;
    // The side edges stop short of the top and bottom ones; overlapping corners would be blended
    // twice and stand out in a translucent outline.
    const SDL_FRect edges[] = {{left, top, width, w},
                               {left, top + height - w, width, w},
                               {left, top + w, w, height - 2.0f * w},
                               {left + width - w, top + w, w, height - 2.0f * w}};
    const SDL_Color c = toSdlColor(item.outline);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectsF(renderer_, edges, 4);
}

void UiDrawer::drawText(const UiDrawItem& item, float scale, float screenH, int language) {
    const UIText& t = *item.text;
    if (t.text.empty() || t.color.a <= 0.0f) return;
    batch_.flush();  // text is drawn on its own, in order with the images
    const int align = columnOf(t.alignment);
    const float boxW = item.box.size.x * scale;
    // The font size is scaled here, so glyphs are rendered at their final size rather than
    // stretched. The wrap width is rounded down to stay within the box.
    TextLayoutRequest request{t.text, FontSet::resolve(t.face, language),
                              static_cast<int>(std::lround(t.fontSize * scale)),
                              t.wrap ? static_cast<int>(std::floor(boxW)) : 0, align, t.visibleCharacters};
    if (request.visibleCodepoints == 0) return;
    int w = 0, h = 0;
    SDL_Texture* texture = text_.texture(request, w, h);
    if (!texture) return;
    const float left = item.box.min.x * scale;
    const float top = screenH - item.box.max().y * scale;
    const float boxH = item.box.size.y * scale;
    // Alignment 0, 1 or 2 takes none, half or all of the free space: 200 in a box of 300 starts at
    // 0, 50 or 100. Text wider than its box makes the space negative, so centred text spills out
    // evenly on both sides.
    const float x = left + (boxW - static_cast<float>(w)) * 0.5f * static_cast<float>(align);
    const float y = top + (boxH - static_cast<float>(h)) * 0.5f * static_cast<float>(rowOf(t.alignment));
    const SDL_Color c = toSdlColor(t.color);
    // Texts that differ only in colour share one cached texture, so the tint has to be set before
    // every copy.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // Whole pixels keep the glyphs sharp.
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void UiDrawer::drawTouchControls(const TouchControls& touch, Vec2 screenSize) {
    if (!touch.visible()) return;
    const float scale = screenSize.y / 1080.0f;  // laid out on the 1920x1080 picture
    for (const TouchControls::Layout& l : touch.currentLayout()) {
        const SpriteFrame& f = sprites_.sprite(SpriteId{std::string(l.sprite)});
        // A control without its picture is left out instead of getting the magenta box.
        if (!f.texture) continue;
        const float r = l.radiusPx * scale;
        // Here y already points down from the top, so there is no flip.
        const SDL_FRect dst{l.center.x * scale - r, l.center.y * scale - r, 2 * r, 2 * r};
        SDL_SetTextureAlphaMod(f.texture,
                               static_cast<Uint8>(255 * touch.opacity() *
                                                   (touch.isPressed(l.control) ? kTouchPressedOpacity : kTouchIdleOpacity)));
        SDL_RenderCopyF(renderer_, f.texture, &f.rect, &dst);
        // The texture is shared through the sprite store; without the reset its next user would
        // inherit this opacity.
        SDL_SetTextureAlphaMod(f.texture, 255);
    }
}

}  // namespace deeplight
