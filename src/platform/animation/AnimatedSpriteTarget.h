#pragma once
// What a drawing component offers to clips: sprite and colour tracks find
// the components of their target object that implement this interface
// (the sprite renderer and the UI image) and set the picture and colour
// through it, so the animation code needs no drawing code.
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
