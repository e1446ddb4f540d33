#pragma once
// A sprite in the world at its object's transform: the picture's pixels
// become world units at pixelsPerUnit, then the object's scale applies.
#include "platform/ComponentDecl.h"
#include "platform/render/Renderer.h"

namespace deeplight {

class SpriteRenderer : public Renderer {
public:
    SpriteId sprite;                        ///< the picture; none draws nothing
    Color color{1.0f, 1.0f, 1.0f, 1.0f};    ///< tint, and opacity in a
    bool flipX = false;                     ///< mirrored left-right
    bool flipY = false;                     ///< mirrored top-bottom
    float pixelsPerUnit = 100.0f;           ///< picture pixels per world unit

    /// Size in world units before the object's scale, for a picture of these pixels.
    Vec2 localSize(Vec2 spritePixels) const {
        return pixelsPerUnit > 0.0f ? spritePixels / pixelsPerUnit : Vec2(0.0f);
    }
    /// Sets the opacity, keeping the tint.
    void setOpacity(float a) { color.a = a; }

    static void describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace deeplight
