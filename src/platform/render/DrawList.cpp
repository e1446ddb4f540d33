/*
 * Gathers a frame's drawable components into flat lists and sorts them. collect() clears, adds the
 * persistent scene and then the active one, and finishes; a caller using add() directly must keep
 * that order, with finish() last. Canvases refer to their elements by index range, while screen
 * layers point into the canvas list itself.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiLayout.h"

namespace deeplight {
namespace {

/// Stable insertion sort for the few cameras and screen layers of a frame:
/// std::stable_sort takes a heap buffer on every call.
template <class T, class Less>
void sortFewStably(std::vector<T>& items, Less less) {
    // Items move only past strictly greater neighbours, so equal ones keep their order.
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

}  // namespace

void DrawList::clear() {
    cameras.clear();
    renderers.clear();
    canvases.clear();
    uiItems.clear();
    screen.clear();
    overlays_.clear();
    keys_.clear();
}

void DrawList::collect(Engine& engine, Vec2 screenSize, const SortingLayers& layers) {
    clear();
    // Added first, so on equal sort keys its components come before those of the active scene.
    add(engine.scenes().persistent(), screenSize);
    if (const Scene* scene = engine.activeScene()) add(*scene, screenSize);
    finish(layers);
}

void DrawList::add(const Scene& scene, Vec2 screenSize) {
    for (Component* c : scene.components()) {
        if (!c->isActiveAndEnabled()) continue;  // also false while its object is being removed
        if (auto* r = dynamic_cast<Renderer*>(c)) {
            renderers.push_back(r);
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            cameras.push_back(cam);
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (canvas->isRoot()) addCanvas(*canvas, screenSize);
        } else if (auto* overlay = dynamic_cast<FullScreenOverlay*>(c)) {
            overlays_.push_back(overlay);
        }
    }
}

void DrawList::addCanvas(const Canvas& canvas, Vec2 screenSize) {
    // The range opens at the current end of uiItems and its count is filled in after the walk. Two
    // canvases with 3 and 2 items get firstItem 0 and 3.
    CanvasDraw draw{&canvas, canvas.size(screenSize), canvas.scale(screenSize), uiItems.size(), 0};
    UiLayout::walk(canvas.object(), Rect2D{{0.0f, 0.0f}, draw.size}, [&](SceneObject& o, const Rect2D& box) {
        const UIButton* button = o.getComponent<UIButton>();
        if (const UIImage* image = o.getComponent<UIImage>(); image && image->enabled()) {
            const bool live = button && button->enabled();
            const Color tint = live ? button->tint() : Color{};
            const Color outline = live ? button->outline() : Color{0.0f, 0.0f, 0.0f, 0.0f};
            uiItems.push_back({image, nullptr, box, tint, outline, live ? button->outlineWidth : 0.0f,
                               live ? button->stateSprite() : nullptr});
        }
        // Not an else: an object with both gives two items, its text after its image.
        if (const UIText* text = o.getComponent<UIText>(); text && text->enabled()) {
            uiItems.push_back({nullptr, text, box, Color{}});
        }
    });
    draw.itemCount = uiItems.size() - draw.firstItem;
    canvases.push_back(draw);
}

void DrawList::finish(const SortingLayers& layers) {
    sortFewStably(cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    keys_.clear();
    for (Renderer* r : renderers) {
        // keys_.size() is read before the push, so it numbers the renderers 0, 1, 2 in the order
        // they were added.
        keys_.push_back({layers.rank(r->sortingLayer), r->sortingOrder, r->transform().position().z, keys_.size(), r});
    }
    // Farther (larger z) first inside the same band and order; scene order
    // breaks ties (an explicit index rather than a stable sort, which allocates).
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        // Within one rank and order, z = 5 comes before z = 2.
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });
    for (std::size_t i = 0; i < keys_.size(); ++i) renderers[i] = keys_[i].renderer;

    screen.clear();
    for (const FullScreenOverlay* o : overlays_) screen.push_back({nullptr, o, o->sortingOrder});
    // These pointers aim at elements of canvases, so adding a canvas after this may reallocate the
    // vector and leave them dangling. Overlays were pushed first, which the stable sort preserves
    // on equal orders.
    for (const CanvasDraw& c : canvases) screen.push_back({&c, nullptr, c.canvas->sortOrder});
    sortFewStably(screen, [](const ScreenLayer& a, const ScreenLayer& b) { return a.order < b.order; });
}

}  // namespace deeplight
