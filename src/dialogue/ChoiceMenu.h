#pragma once
// A vertical list of choices on a canvas, worked by the pointer (hover
// highlights, a press picks), by keys and pad (up and down move the
// highlight, an advance input or Return picks the highlighted one) and by
// touch. Nothing is highlighted until the player moves or points, so an
// advance pressed to get through the text never picks a choice by accident.
// Used by the dialogue box's selection and by the choice objects of scenes.
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/input/KeyCode.h"

namespace deeplight {

class Engine;

class ChoiceMenu {
public:
    /// The item objects, top first (each a UI element with a layout box).
    void setItems(std::vector<ObjectRef> items);
    /// How many of the items are in play (the rest stay hidden).
    void setCount(int count);
    int count() const { return count_; }
    /// The highlighted item, or -1.
    int highlighted() const { return highlighted_; }
    void setHighlighted(int index);

    /// Reads this frame's input; the index of the item picked, or -1.
    int update(Engine& engine, KeyCode useKey);
    /// Whether the pointer is over one of the items in play (its index, or -1).
    int itemUnderPointer(Engine& engine) const;

    /// The item's picture at rest and highlighted (the menu buttons' own);
    /// none keeps the item's picture and only the colours tell them apart.
    SpriteId normalSprite{"ui_button"};
    SpriteId highlightSprite{"ui_button_selected"};
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};     ///< tint of an item at rest
    Color highlightColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< tint of the highlighted item

private:
    void paint() const;
    int itemAt(Engine& engine) const;

    std::vector<ObjectRef> items_;
    int count_ = 0;
    int highlighted_ = -1;
    Vec2 lastPointer_{-1.0f, -1.0f};  // hover highlights only when the pointer moves
};

}  // namespace deeplight
