#include "platform/ui/Canvas.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"

namespace deeplight {

namespace {
// Keys that click the selected button: the Return keys and the pad's A (joystick button 0).
constexpr KeyCode kSubmitKeys[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::JoystickButton0};
constexpr const char* kNavigateVertical = "Vertical";
constexpr const char* kNavigateHorizontal = "Horizontal";

int navigationStep(const Input& input) {
    // Down and right move on to the next button, up and left back.
    if (input.hasAction(kNavigateVertical) && input.buttonDown(kNavigateVertical)) {
        return input.axisRaw(kNavigateVertical) > 0.0f ? -1 : 1;
    }
    if (input.hasAction(kNavigateHorizontal) && input.buttonDown(kNavigateHorizontal)) {
        return input.axisRaw(kNavigateHorizontal) > 0.0f ? 1 : -1;
    }
    return 0;
}
}  // namespace

bool Canvas::isRoot() const {
    for (const SceneObject* p = object().parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>()) return false;
    }
    return true;
}

UIButton* Canvas::buttonAt(Vec2 canvasPoint, Vec2 canvasSize) const {
    UIButton* hit = nullptr;
    // Later boxes are drawn over earlier ones: the last hit is the topmost.
    UiLayout::walk(object(), Rect2D{{0.0f, 0.0f}, canvasSize}, [&](SceneObject& o, const Rect2D& box) {
        UIButton* b = o.getComponent<UIButton>();
        if (b && b->isClickable() && box.contains(canvasPoint)) hit = b;
    });
    return hit;
}

void Canvas::select(UIButton* button) {
    if (UIButton* old = selected_.get()) old->selected_ = false;
    selected_ = button;
    if (button) button->selected_ = true;
}

Canvas::Canvas() {
    scratch_.reserve(kButtonsReserved);  // made with the scene: navigation in play allocates nothing
}

void Canvas::start() {
    if (SceneObject* first = firstSelected.get()) select(first->getComponent<UIButton>());
}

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

void Canvas::frame() {
    if (!handlesInput || !isRootNow()) return;
    if (UIButton* s = selected_.get(); s && !s->isClickable()) select(nullptr);
    const Input& input = engine().input();
    handlePointer(input);
    // A click may have closed the menu this canvas belongs to.
    if (isActiveAndEnabled()) handleNavigation(input);
}

void Canvas::onDisable() {
    hitKnown_ = false;
    for (Ref<UIButton>* r : {&pressed_, &hovered_}) {
        if (UIButton* b = r->get()) b->pressed_ = b->hovered_ = false;
        r->reset();
    }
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

void Canvas::handleNavigation(const Input& input) {
    if (const int step = navigationStep(input)) moveSelection(step);
    UIButton* s = selected_.get();
    if (!s) return;
    for (KeyCode key : kSubmitKeys) {
        if (input.getKeyDown(key)) {
            s->click();
            return;
        }
    }
}

void Canvas::moveSelection(int step) {
    collectClickable(scratch_);
    if (scratch_.empty()) return;
    const auto n = static_cast<int>(scratch_.size());
    const auto at = std::find(scratch_.begin(), scratch_.end(), selected_.get());
    const int next = at == scratch_.end() ? 0 : ((static_cast<int>(at - scratch_.begin()) + step) % n + n) % n;
    select(scratch_[next]);
}

void Canvas::collectClickable(std::vector<UIButton*>& out) const {
    out.clear();
    UiLayout::walk(object(), Rect2D{}, [&](SceneObject& o, const Rect2D&) {
        if (UIButton* b = o.getComponent<UIButton>(); b && b->isClickable()) out.push_back(b);
    });
    // Stable, by selection order; an insertion sort, since std::stable_sort
    // takes a heap buffer on every call and a menu holds a handful of buttons.
    for (std::size_t i = 1; i < out.size(); ++i) {
        UIButton* b = out[i];
        std::size_t j = i;
        for (; j > 0 && b->selectionOrder < out[j - 1]->selectionOrder; --j) out[j] = out[j - 1];
        out[j] = b;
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
