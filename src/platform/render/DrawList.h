#pragma once
// What the front end draws in one frame, gathered from the scenes in
// drawing order: cameras, world renderers, then the screen layers
// (canvases with their laid-out elements, and full-screen overlays).
// Only active, enabled components of objects not being removed are listed.
// The lists keep their capacity from frame to frame.
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/ui/Rect2D.h"

namespace deeplight {

class Engine;
class Scene;
class Camera;
class Renderer;
class Canvas;
class FullScreenOverlay;
class UIText;
class UIImage;
class SortingLayers;

/// One UI element laid out on its canvas.
struct UiDrawItem {
    const UIImage* image = nullptr;     ///< set for an image
    const UIText* text = nullptr;       ///< set for a text
    Rect2D box;                         ///< its box in canvas units (y up)
    Color tint{1.0f, 1.0f, 1.0f, 1.0f}; ///< a button's state tint on the image of its object, else white
    Color outline{0.0f, 0.0f, 0.0f, 0.0f}; ///< a frame around the box (a selected or hovered button), transparent for none
    float outlineWidth = 0.0f;          ///< the frame's width in canvas units
    const SpriteId* sprite = nullptr;   ///< a button's picture for its state instead of the image's own, or nullptr
};

/// A canvas and the range of its elements in DrawList::uiItems.
struct CanvasDraw {
    const Canvas* canvas = nullptr;
    Vec2 size{0.0f, 0.0f};      ///< canvas units
    float scale = 1.0f;         ///< screen pixels per canvas unit
    std::size_t firstItem = 0;  ///< index into uiItems
    std::size_t itemCount = 0;
};

/// A canvas or an overlay in screen order.
struct ScreenLayer {
    const CanvasDraw* canvas = nullptr;            ///< set for a canvas
    const FullScreenOverlay* overlay = nullptr;    ///< set for an overlay
    int order = 0;                                 ///< its sort order
};

struct DrawList {
    std::vector<Camera*> cameras;          ///< by depth
    std::vector<Renderer*> renderers;      ///< back to front: sorting layer, sorting order, then farther z first
    std::vector<CanvasDraw> canvases;      ///< root canvases in scene order
    std::vector<UiDrawItem> uiItems;       ///< every canvas's elements, parents before children
    std::vector<ScreenLayer> screen;       ///< canvases and overlays, lowest order first (overlays first on a tie)

    void clear();
    /// Gathers the persistent scene's and the active scene's components.
    void collect(Engine& engine, Vec2 screenSize, const SortingLayers& layers);
    /// Gathers one scene's components (after clear(); may be called for several scenes).
    void add(const Scene& scene, Vec2 screenSize);
    /// Sorts what was added; collect() calls it.
    void finish(const SortingLayers& layers);

private:
    void addCanvas(const Canvas& canvas, Vec2 screenSize);
    struct SortKey {
        int rank;
        int order;
        float z;
        std::size_t index;  // place in the scene's order: breaks ties
        Renderer* renderer;
    };
    std::vector<const FullScreenOverlay*> overlays_;
    std::vector<SortKey> keys_;
};

}  // namespace deeplight
