/*
 * Runs a list of choices: the first count_ items are shown, at most one is highlighted, and
 * update() turns pointer and key input into a picked index or -1. Changes to the count or the
 * highlight go through setters that repaint the items.
 */
#include "dialogue/ChoiceMenu.h"

#include <algorithm>

#include "dialogue/DialogueInput.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/UIImage.h"

namespace deeplight {

namespace {

constexpr const char* kNavigationAxis = "Vertical";

}  // namespace

void ChoiceMenu::setItems(std::vector<ObjectRef> items) {
    items_ = std::move(items);
    // Fits the old count to the new list and clears the highlight.
    setCount(count_);
}

void ChoiceMenu::setCount(int count) {
    count_ = std::clamp(count, 0, static_cast<int>(items_.size()));
    highlighted_ = -1;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        if (SceneObject* item = items_[i].get()) item->setActive(i < count_);
    }
    paint();
}

void ChoiceMenu::setHighlighted(int index) {
    // An index outside the shown items clears the highlight.
    highlighted_ = index >= 0 && index < count_ ? index : -1;
    paint();
}

void ChoiceMenu::paint() const {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        SceneObject* item = items_[i].get();
        UIImage* back = item ? item->getComponent<UIImage>() : nullptr;
        if (!back) continue;
        const bool lit = i == highlighted_;
        back->color = lit ? highlightColor : normalColor;
        // An empty sprite id leaves the item's picture alone; only the colour changes.
        if (const SpriteId& picture = lit ? highlightSprite : normalSprite; !picture.empty()) back->sprite = picture;
    }
}

int ChoiceMenu::update(Engine& engine, KeyCode useKey) {
    if (count_ == 0) return -1;
    Input& in = engine.input();
    const int under = itemUnderPointer(engine);
    if (in.pointerPressed()) return under;  // a click beside the items picks nothing
    // Hovering counts only when the pointer has moved; otherwise a resting pointer would undo each
    // key step.
    if (under >= 0 && under != highlighted_ && in.pointerPosition() != lastPointer_) setHighlighted(under);
    lastPointer_ = in.pointerPosition();
    if (engine.virtualInput().buttonDown(kNavigationAxis)) {
        // Up is positive; the list runs top to bottom.
        const int step = engine.virtualInput().axisRaw(kNavigationAxis) > 0.0f ? -1 : 1;
        // Wraps round: with 3 items, up from 0 gives (0 - 1 + 3) % 3 = 2. Without a highlight,
        // down starts at the first item and up at the last.
        setHighlighted(highlighted_ < 0 ? (step > 0 ? 0 : count_ - 1) : (highlighted_ + step + count_) % count_);
        return -1;
    }
    const bool confirm = in.getKeyDown(KeyCode::Return) || in.getKeyDown(KeyCode::KeypadEnter) ||
                         advanceKeyPressed(engine, useKey);
    // Still -1 when nothing is highlighted.
    return confirm ? highlighted_ : -1;
}

int ChoiceMenu::itemUnderPointer(Engine& engine) const { return itemAt(engine); }

int ChoiceMenu::itemAt(Engine& engine) const {
    // Where items overlap, the lowest index wins.
    for (int i = 0; i < count_; ++i) {
        if (SceneObject* item = items_[i].get(); item && pointerOver(engine, *item)) return i;
    }
    return -1;
}

}  // namespace deeplight
