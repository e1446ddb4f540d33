#pragma once
// Lays out the UI tree under a canvas: every active object gets its box in
// canvas units (y up), parents before children, which is also the drawing
// order. An object's own scale shrinks or grows its box and its children's
// about its pivot.
#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/ui/Rect2D.h"
#include "platform/ui/UIRect.h"

namespace deeplight {

class UiLayout {
public:
    /// Calls visit(SceneObject&, const Rect2D& box) for `root` (filling
    /// `rootBox`) and each active object below it, depth first.
    template <class Visit>
    static void walk(SceneObject& root, const Rect2D& rootBox, Visit&& visit) {
        if (!root.activeInHierarchy()) return;
        visit(root, rootBox);
        for (SceneObject* child : root.children()) walkNode(*child, rootBox, Affine{}, visit);
    }

private:
    // p -> p * scale + offset: the accumulated scaling of the ancestors.
    struct Affine {
        Vec2 scale{1.0f, 1.0f};
        Vec2 offset{0.0f, 0.0f};
        Vec2 apply(Vec2 p) const { return p * scale + offset; }
    };

    template <class Visit>
    static void walkNode(SceneObject& node, const Rect2D& parentLocal, const Affine& parent, Visit& visit) {
        if (!node.activeInHierarchy()) return;
        const UIRect* layout = node.getComponent<UIRect>();
        const Rect2D local = layout ? layout->rectIn(parentLocal) : parentLocal;
        const Vec2 pivotAt = local.min + local.size * (layout ? layout->pivot : Vec2(0.5f));
        const Vec3& s3 = node.transform().localScale();
        const Vec2 s{s3.x, s3.y};
        const Affine own{parent.scale * s, parent.apply(pivotAt - pivotAt * s)};
        const Vec2 a = own.apply(local.min);
        const Vec2 b = own.apply(local.max());
        visit(node, Rect2D{glm::min(a, b), glm::abs(b - a)});
        for (SceneObject* child : node.children()) walkNode(*child, local, own, visit);
    }
};

}  // namespace deeplight
