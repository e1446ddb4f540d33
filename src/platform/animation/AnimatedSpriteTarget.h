#pragma once
// What a drawing component offers to clips. Sprite and colour tracks write
// the `sprite` and `color` of SpriteRenderer and UIImage directly; any other
// drawing component (a tool's preview, a future text tint) implements this
// interface to receive them.
#include "platform/Assets.h"
#include "platform/Math.h"

namespace deeplight {

class AnimatedSpriteTarget {
public:
    virtual ~AnimatedSpriteTarget() = default;
    /// Shows `sprite` (a sprite track's key; may be empty: no picture).
    virtual void setAnimatedSprite(const SpriteId& sprite) = 0;
    /// Sets the tint and opacity (a colour track's value).
    virtual void setAnimatedColor(const Color& color) = 0;
};

}  // namespace deeplight
