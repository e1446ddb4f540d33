#include "platform/ui/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/Scene.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"

namespace deeplight {

namespace {
// Keys that click the selected button: the Return keys and the pad's A (joystick button 0).
constexpr KeyCode kSubmitKeys[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0};
// Keys that click the open panel's cancel button: Escape and the pad's B (joystick button 1).
constexpr KeyCode kCancelKeys[] = {KeyCode::Escape, KeyCode::JoystickButton1};
constexpr const char* kNavigateVertical = "Vertical";
constexpr const char* kNavigateHorizontal = "Horizontal";

std::optional<NavDirection> navigationDirection(const Input& input) {
    if (input.hasAction(kNavigateVertical) && input.buttonDown(kNavigateVertical)) {
        return input.axisRaw(kNavigateVertical) > 0.0f ? NavDirection::Up : NavDirection::Down;
    }
    if (input.hasAction(kNavigateHorizontal) && input.buttonDown(kNavigateHorizontal)) {
        return input.axisRaw(kNavigateHorizontal) > 0.0f ? NavDirection::Right : NavDirection::Left;
    }
    return std::nullopt;
}

bool anyKeyDown(const Input& input, std::span<const KeyCode> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return input.getKeyDown(k); });
}

bool isUnder(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (p == &root) return true;
    }
    return false;
}

UIButton* clickableOn(const ObjectRef& ref) {
    SceneObject* o = ref.get();
    UIButton* b = o ? o->getComponent<UIButton>() : nullptr;
    return b && b->isClickable() ? b : nullptr;
}
}  // namespace

Canvas* Canvas::rootOf(SceneObject& o) {
    Canvas* root = nullptr;
    for (SceneObject* p = &o; p; p = p->parent()) {
        if (Canvas* c = p->getComponent<Canvas>()) root = c;
    }
    return root;
}

bool Canvas::isRoot() const {
    for (const SceneObject* p = object().parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::refreshParts() const {
    const std::uint64_t shape = scene().structureVersion();
    if (partsKnown_ && shape == partsShape_) return;
    partsKnown_ = true;
    partsShape_ = shape;
    panels_.clear();
    buttons_.clear();
    UiLayout::walk(object(), Rect2D{}, [&](SceneObject& o, const Rect2D&) {
        if (UIPanel* p = o.getComponent<UIPanel>()) panels_.push_back(p);
        if (UIButton* b = o.getComponent<UIButton>()) buttons_.push_back(b);
    });
}

UIPanel* Canvas::modalPanel() const {
    refreshParts();
    UIPanel* modal = nullptr;
    // The last open one is drawn on top of the others.
    for (UIPanel* p : panels_) {
        if (p->modal && p->isActiveAndEnabled()) modal = p;
    }
    return modal;
}

UIButton* Canvas::firstClickable() const {
    const UIPanel* modal = modalPanel();
    UIButton* first = nullptr;
    // The lowest selection order; of equal ones the first in layout order.
    for (UIButton* b : buttons_) {
        if (!b->isClickable() || (modal && !isUnder(b->object(), modal->object()))) continue;
        if (!first || b->selectionOrder < first->selectionOrder) first = b;
    }
    return first;
}

bool Canvas::inScope(const SceneObject& o) const {
    const UIPanel* modal = modalPanel();
    return !modal || isUnder(o, modal->object());
}

UIButton* Canvas::buttonAt(Vec2 canvasPoint, Vec2 canvasSize) const {
    UIButton* hit = nullptr;
    const UIPanel* modal = modalPanel();
    // Later boxes are drawn over earlier ones: the last hit is the topmost.
    UiLayout::walk(object(), Rect2D{{0.0f, 0.0f}, canvasSize}, [&](SceneObject& o, const Rect2D& box) {
        UIButton* b = o.getComponent<UIButton>();
        if (b && b->isClickable() && box.contains(canvasPoint) && (!modal || isUnder(o, modal->object()))) hit = b;
    });
    return hit;
}

void Canvas::select(UIButton* button) {
    if (UIButton* old = selected_.get()) old->selected_ = false;
    selected_ = button;
    if (button) button->selected_ = true;
}

Canvas::Canvas() {
    // Made with the scene: navigation in play allocates nothing.
    scratch_.reserve(kButtonsReserved);
    scratchBoxes_.reserve(kButtonsReserved);
    scratchFound_.reserve(kButtonsReserved);
}

void Canvas::focusPanel(UIPanel& panel) { pendingFocus_ = &panel; }

bool Canvas::isRootNow() {
    // Only a change of the scene's shape can make it nested or not.
    const std::uint64_t shape = scene().structureVersion();
    if (!rootKnown_ || shape != rootShape_) {
        rootKnown_ = true;
        rootShape_ = shape;
        root_ = isRoot();
    }
    return root_;
}

bool Canvas::usesKeysNow() {
    if (firstSelected.get()) return true;
    const std::uint64_t shape = scene().structureVersion();
    if (!keysKnown_ || shape != keysShape_) {
        keysKnown_ = true;
        keysShape_ = shape;
        keys_ = usesKeys();
    }
    return keys_;
}

UIButton* Canvas::pointerHit(const Input& input) {
    const Vec2 pointer = input.pointerPosition();
    const Vec2 screen = input.screenSize();
    const std::uint64_t shape = scene().structureVersion();
    UIButton* hovered = hovered_.get();
    // The last answer holds while the pointer, the screen and the tree stay
    // as they were; a press or a release always looks again.
    const bool same = hitKnown_ && pointer == hitPointer_ && screen == hitScreen_ && shape == hitShape_ &&
                      !input.pointerPressed() && !input.pointerReleased() && (!hovered || hovered->isClickable());
    if (same) return hovered;
    hitKnown_ = true;
    hitPointer_ = pointer;
    hitScreen_ = screen;
    hitShape_ = shape;
    return buttonAt(toCanvas(pointer, screen), size(screen));
}

void Canvas::start() {
    if (SceneObject* first = firstSelected.get()) select(first->getComponent<UIButton>());
}

bool Canvas::usesKeys() const {
    if (firstSelected.get()) return true;
    bool open = false;
    UiLayout::walk(object(), Rect2D{}, [&](SceneObject& o, const Rect2D&) {
        if (UIPanel* p = o.getComponent<UIPanel>(); p && p->isActiveAndEnabled()) open = true;
    });
    return open;
}

void Canvas::frame() {
    if (!handlesInput || !isRootNow() || navigationHeld_) return;
    const Input& input = engine().input();
    // A canvas of pointer buttons only (the HUD's pause button) must not turn
    // Return or the arrows of play into clicks.
    if (!usesKeysNow()) {
        handlePointer(input);
        return;
    }
    const bool chose = repairSelection();
    handlePointer(input);
    // A click may have closed the menu this canvas belongs to.
    if (!isActiveAndEnabled() || handleCancel(input)) return;
    // The press that finds the selection gone lands on the new one, not beyond it.
    if (!chose) handleNavigation(input);
}

void Canvas::onDisable() {
    hitKnown_ = false;
    for (Ref<UIButton>* r : {&pressed_, &hovered_}) {
        if (UIButton* b = r->get()) b->pressed_ = b->hovered_ = false;
        r->reset();
    }
}

void Canvas::handlePointer(const Input& input) {
    UIButton* hit = pointerHit(input);
    if (UIButton* old = hovered_.get(); old != hit) {
        if (old) old->hovered_ = false;
        if (hit) hit->hovered_ = true;
        hovered_ = hit;
    }
    if (input.pointerPressed() && hit) {
        pressed_ = hit;
        hit->pressed_ = true;
        select(hit);
    }
    if (input.pointerReleased()) {
        UIButton* pressed = pressed_.get();
        pressed_.reset();
        if (pressed) {
            pressed->pressed_ = false;
            // A press dragged off the button and let go elsewhere clicks nothing.
            if (pressed == hit) pressed->click();
        }
    }
}

bool Canvas::repairSelection() {
    UIPanel* opened = pendingFocus_.get();
    pendingFocus_.reset();
    if (opened && opened->isActiveAndEnabled() && inScope(opened->object())) {
        UIButton* b = openingButtonOf(*opened);
        if (b && b != selected_.get()) {
            select(b);
            return true;
        }
    }
    UIButton* s = selected_.get();
    if (s && s->isClickable() && inScope(s->object())) return false;
    UIButton* b = openingButton();
    select(b);
    return b != nullptr;
}

UIButton* Canvas::openingButtonOf(const UIPanel& panel) {
    if (UIButton* b = panel.preferredButton()) return b;
    collectClickable();
    for (UIButton* c : scratch_) {
        if (isUnder(c->object(), panel.object())) return c;
    }
    return nullptr;
}

UIButton* Canvas::openingButton() {
    UIPanel* modal = modalPanel();
    if (modal) {
        if (UIButton* b = modal->preferredButton()) return b;
    } else if (UIButton* b = clickableOn(firstSelected)) {
        return b;
    }
    for (UIPanel* p : panels_) {  // modalPanel() has brought the list up to date
        if (!p->isActiveAndEnabled() || (modal && !isUnder(p->object(), modal->object()))) continue;
        if (UIButton* b = p->preferredButton()) return b;
    }
    return firstClickable();
}

bool Canvas::handleCancel(const Input& input) {
    if (!anyKeyDown(input, kCancelKeys)) return false;
    UIButton* cancel = nullptr;
    if (UIPanel* modal = modalPanel()) {
        cancel = clickableOn(modal->cancel);
    } else {
        UiLayout::walk(object(), Rect2D{}, [&](SceneObject& o, const Rect2D&) {
            UIPanel* p = o.getComponent<UIPanel>();
            if (p && p->isActiveAndEnabled()) {
                if (UIButton* b = clickableOn(p->cancel)) cancel = b;
            }
        });
    }
    return cancel && cancel->click();
}

void Canvas::handleNavigation(const Input& input) {
    if (const std::optional<NavDirection> d = navigationDirection(input)) moveSelection(*d);
    UIButton* s = selected_.get();
    if (s && anyKeyDown(input, kSubmitKeys)) s->click();
}

void Canvas::moveSelection(NavDirection direction) {
    collectClickable();
    if (scratch_.empty()) return;
    const auto at = std::find(scratch_.begin(), scratch_.end(), selected_.get());
    if (at == scratch_.end()) {
        select(scratch_.front());
        return;
    }
    select(scratch_[navigate(scratchBoxes_, static_cast<std::size_t>(at - scratch_.begin()), direction)]);
}

void Canvas::collectClickable() {
    // The clickable buttons in scope by selectionOrder (the first is where a
    // panel without a named first button opens), with their boxes.
    scratch_.clear();
    const Vec2 canvasSize = size(engine().input().screenSize());
    const UIPanel* modal = modalPanel();
    std::vector<std::pair<UIButton*, Rect2D>>& found = scratchFound_;
    found.clear();
    UiLayout::walk(object(), Rect2D{{0.0f, 0.0f}, canvasSize}, [&](SceneObject& o, const Rect2D& box) {
        UIButton* b = o.getComponent<UIButton>();
        if (b && b->isClickable() && (!modal || isUnder(o, modal->object()))) found.emplace_back(b, box);
    });
    // Stable, by selection order; an insertion sort, since std::stable_sort
    // takes a heap buffer on every call and a menu holds a handful of buttons.
    for (std::size_t i = 1; i < found.size(); ++i) {
        const std::pair<UIButton*, Rect2D> item = found[i];
        std::size_t j = i;
        for (; j > 0 && item.first->selectionOrder < found[j - 1].first->selectionOrder; --j) found[j] = found[j - 1];
        found[j] = item;
    }
    scratchBoxes_.clear();
    for (const auto& [button, box] : found) {
        scratch_.push_back(button);
        scratchBoxes_.push_back({box});
    }
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchHeight", &Canvas::matchHeight)
        .field("sortOrder", &Canvas::sortOrder)
        .field("firstSelected", &Canvas::firstSelected)
        .field("handlesInput", &Canvas::handlesInput);
}

}  // namespace deeplight
